#include "registry/cRegistry.h"

#include "registry/RegFile.h"
#include "registry/RegistryError.h"

#include <QtEndian>

using registry::decodeText;
using registry::RegistryError;
using registry::RegistryTree;
using registry::RegKey;
using registry::RegValue;

namespace {

// What the runtime says for an error raised without a description.
const QLatin1String kObjectDefinedError("Application-defined or object-defined error");

// A "%" followed later by another, with at least one character between.
bool hasEnvironmentReference(const QString& text) {
    const qsizetype first = text.indexOf(QLatin1Char('%'));
    return first >= 0 && text.lastIndexOf(QLatin1Char('%')) - first >= 2;
}

bool isShortOrLong(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

QString trimBlanks(const QString& s) {
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

QString setValueFailure(qint32 classKey, const QString& section, const QString& valueKey,
                        const QVariant& value) {
    return QStringLiteral("Failed to set registry value Key: '") + QString::number(classKey) +
           QStringLiteral("',Section: '") + section + QStringLiteral("',Key: '") + valueKey +
           QStringLiteral("' to value: '") + value.toString() + QStringLiteral("'");
}

} // namespace

cRegistry::cRegistry() : store(registry::RegistryStore::userStorePath()) {}

cRegistry::cRegistry(const QString& storePath) : store(storePath) {}

QString cRegistry::classKeyText() const {
    return QString::number(m_ClassKey);
}

bool cRegistry::KeyExists() const {
    return store.read().tree.find(m_ClassKey, m_SectionKey) != nullptr;
}

bool cRegistry::CreateKey() {
    bool created = false;
    QString error;
    const bool written = store.modify(
        [&](RegistryTree& tree) { created = tree.create(m_ClassKey, m_SectionKey) != nullptr; },
        &error);
    if (!written || !created)
        throw RegistryError(RegistryError::kFailed,
                            QStringLiteral("Failed to create registry Key: '") + m_SectionKey,
                            error);
    return true;
}

bool cRegistry::DeleteKey() {
    bool deleted = false;
    QString error;
    const bool written = store.modify(
        [&](RegistryTree& tree) { deleted = tree.remove(m_ClassKey, m_SectionKey); }, &error);
    if (!written || !deleted)
        throw RegistryError(RegistryError::kFailed,
                            QStringLiteral("Failed to delete registry Key: '") + classKeyText() +
                                QStringLiteral("',Section: '") + m_SectionKey,
                            error);
    return true;
}

bool cRegistry::DeleteValue() {
    bool opened = false;
    bool deleted = false;
    QString error;
    const bool written = store.modify(
        [&](RegistryTree& tree) {
            RegKey* key = tree.find(m_ClassKey, m_SectionKey);
            opened = key != nullptr;
            deleted = opened && key->removeValue(m_ValueKey);
        },
        &error);
    const QString where = classKeyText() + QStringLiteral("',Section: '") + m_SectionKey;
    if (!written || !opened)
        throw RegistryError(RegistryError::kFailed,
                            QStringLiteral("Failed to open key '") + where +
                                QStringLiteral("' for delete access"),
                            error);
    if (!deleted)
        throw RegistryError(RegistryError::kFailed,
                            QStringLiteral("Failed to delete registry Key: '") + where +
                                QStringLiteral("',Key: '") + m_ValueKey);
    return true;
}

QVariant cRegistry::Value() {
    const registry::RegistryStore::Snapshot snapshot = store.read();
    const RegKey* key = snapshot.tree.find(m_ClassKey, m_SectionKey);
    const RegValue* value = key ? key->value(m_ValueKey) : nullptr;
    if (!value)
        return m_Default;
    m_ValueType = qint32(value->type);
    QByteArray data = value->data;
    switch (value->type) {
    case registry::REG_SZ:
    case registry::REG_EXPAND_SZ:
        if (data.endsWith('\0'))
            data.chop(1);
        return value->type == registry::REG_SZ ? decodeText(data) : ExpandEnvStr(decodeText(data));
    case registry::REG_MULTI_SZ:
        // Each part ends in a zero and the list in one more.
        if (data.endsWith(QByteArray(2, '\0')))
            data.chop(2);
        else if (data.endsWith('\0'))
            data.chop(1);
        return decodeText(data);
    case registry::REG_DWORD:
    case registry::REG_DWORD_BIG_ENDIAN: {
        if (data.size() != 4)
            return m_Default;
        const quint32 number = qFromLittleEndian<quint32>(data.constData());
        return qint32(value->type == registry::REG_DWORD ? number : SwapEndian(number));
    }
    default:
        return data;
    }
}

void cRegistry::setValue(const QVariant& New_Value) {
    bool opened = false;
    bool notBytes = false;
    QString error;
    const bool written = store.modify(
        [&](RegistryTree& tree) {
            RegKey* key = tree.create(m_ClassKey, m_SectionKey);
            opened = key != nullptr;
            if (!opened || !registry::isValidValueName(m_ValueKey))
                return;
            switch (m_ValueType) {
            case registry::REG_SZ:
            case registry::REG_EXPAND_SZ: {
                const QString text = New_Value.toString();
                key->setValue(m_ValueKey,
                              hasEnvironmentReference(text) ? registry::REG_EXPAND_SZ
                                                            : registry::REG_SZ,
                              text.toUtf8() + '\0');
                break;
            }
            case registry::REG_BINARY:
                notBytes = New_Value.typeId() != QMetaType::QByteArray;
                if (!notBytes)
                    key->setValue(m_ValueKey, registry::REG_BINARY, New_Value.toByteArray());
                break;
            case registry::REG_DWORD:
            case registry::REG_DWORD_BIG_ENDIAN:
                if (isShortOrLong(New_Value)) {
                    QByteArray bytes(4, '\0');
                    qToLittleEndian<quint32>(quint32(New_Value.toLongLong()), bytes.data());
                    key->setValue(m_ValueKey, registry::REG_DWORD, bytes);
                }
                break;
            default:
                break;
            }
        },
        &error);
    if (!written || !opened)
        throw RegistryError(RegistryError::kFailed,
                            setValueFailure(m_ClassKey, m_SectionKey, m_ValueKey, New_Value),
                            error);
    if (notBytes)
        throw RegistryError(RegistryError::kFailed, kObjectDefinedError);
    m_LastWritten = New_Value;
}

bool cRegistry::EnumerateValues(QStringList& sKeyNames, int& iKeyCount) const {
    sKeyNames.clear();
    iKeyCount = 0;
    const registry::RegistryStore::Snapshot snapshot = store.read();
    if (const RegKey* key = snapshot.tree.find(m_ClassKey, m_SectionKey))
        for (const RegValue& value : key->values())
            sKeyNames << value.name;
    iKeyCount = int(sKeyNames.size());
    return true;
}

bool cRegistry::EnumerateSections(QStringList& sSect, int& iSectCount) const {
    sSect.clear();
    iSectCount = 0;
    const registry::RegistryStore::Snapshot snapshot = store.read();
    if (!snapshot.readable)
        throw RegistryError(RegistryError::kEnumerationFailed, snapshot.error);
    if (const RegKey* key = snapshot.tree.find(m_ClassKey, m_SectionKey))
        for (const RegKey& child : key->children())
            sSect << child.name();
    iSectCount = int(sSect.size());
    return true;
}

void cRegistry::WriteClassesString(const QString& sText) {
    const QString section = m_SectionKey;
    m_ClassKey = HKEY_CLASSES_ROOT;
    setValue(sText);
    m_ClassKey = HKEY_LOCAL_MACHINE;
    m_SectionKey = QStringLiteral("SOFTWARE\\Classes\\") + section;
    setValue(sText);
    m_SectionKey = section;
}

void cRegistry::writeVerb(const QString& sClassName, const QString& verb, const QString& text,
                          const QString& command) {
    m_SectionKey = sClassName + QStringLiteral("\\shell\\") + verb;
    WriteClassesString(text);
    m_SectionKey += QStringLiteral("\\command");
    WriteClassesString(command);
}

void cRegistry::CreateEXEAssociation(const QString& sExePath, const QString& sClassName,
                                     const QString& sClassDescription, const QString& sAssociation,
                                     const QString& sOpenMenuText, bool bSupportPrint,
                                     const QString& sPrintMenuText, bool bSupportNew,
                                     const QString& sNewMenuText, bool bSupportInstall,
                                     const QString& sInstallMenuText, qint32 lDefaultIconIndex) {
    QString quoted = trimBlanks(sExePath);
    if (!quoted.startsWith(QLatin1Char('"')))
        quoted.prepend(QLatin1Char('"'));
    if (!quoted.endsWith(QLatin1Char('"')))
        quoted.append(QLatin1Char('"'));
    const auto orElse = [](const QString& text, const QString& fallback) {
        return text.isEmpty() ? fallback : text;
    };

    m_ValueType = registry::REG_SZ;
    m_ValueKey.clear();
    inOneChange(
        [&] {
            m_SectionKey = QStringLiteral(".") + sAssociation;
            WriteClassesString(sClassName);
            m_SectionKey = sClassName;
            WriteClassesString(sClassDescription);
            writeVerb(sClassName, QStringLiteral("open"),
                      orElse(sOpenMenuText, QStringLiteral("&Open")),
                      quoted + QStringLiteral(" \"%1\""));
            if (bSupportPrint)
                writeVerb(sClassName, QStringLiteral("print"),
                          orElse(sPrintMenuText, QStringLiteral("&Print")),
                          quoted + QStringLiteral(" /p \"%1\""));
            if (bSupportInstall)
                writeVerb(sClassName, QStringLiteral("add"),
                          orElse(sInstallMenuText, QStringLiteral("&Install ") + sAssociation),
                          quoted + QStringLiteral(" /a \"%1\""));
            if (bSupportNew)
                writeVerb(sClassName, QStringLiteral("new"),
                          orElse(sNewMenuText, QStringLiteral("&New")),
                          quoted + QStringLiteral(" /n \"%1\""));
            if (lDefaultIconIndex >= 0) {
                m_SectionKey = sClassName + QStringLiteral("\\DefaultIcon");
                WriteClassesString(quoted + QLatin1Char(',') + QString::number(lDefaultIconIndex));
            }
        },
        setValueFailure(HKEY_CLASSES_ROOT, QStringLiteral(".") + sAssociation, QString(),
                        sClassName));
}

void cRegistry::CreateAdditionalEXEAssociations(const QString& sClassName,
                                                const QStringList& vItems) {
    if (vItems.size() % 3 != 0)
        throw RegistryError(RegistryError::kInvalidAssociationItems,
                            QStringLiteral("Invalid parameter list passed to "
                                           "CreateAdditionalEXEAssociations - expected "
                                           "Name/Text/Command"));
    m_SectionKey = sClassName;
    if (!KeyExists())
        throw RegistryError(
            RegistryError::kClassNotDefined,
            QStringLiteral("Error - attempt to create additional associations before class "
                           "defined."));
    m_ValueType = registry::REG_SZ;
    m_ValueKey.clear();
    if (vItems.isEmpty())
        return;
    inOneChange(
        [&] {
            for (qsizetype i = 0; i < vItems.size(); i += 3)
                writeVerb(sClassName, vItems[i], vItems[i + 1], vItems[i + 2]);
        },
        setValueFailure(HKEY_CLASSES_ROOT, sClassName + QStringLiteral("\\shell\\") + vItems[0],
                        QString(), vItems[1]));
}

void cRegistry::inOneChange(const std::function<void()>& writes, const QString& failure) {
    QString error;
    const bool batched = store.beginBatch(&error);
    try {
        writes();
    } catch (...) {
        // What was written before the failure stays, as it would one by one.
        if (batched)
            store.endBatch(&error);
        throw;
    }
    if (batched && !store.endBatch(&error))
        throw RegistryError(RegistryError::kFailed, failure, error);
}

quint32 cRegistry::SwapEndian(quint32 lValue) {
    return qbswap(lValue);
}

QString cRegistry::ExpandEnvStr(const QString& sValue) {
    QString out;
    qsizetype i = 0;
    while (i < sValue.size()) {
        const qsizetype close =
            sValue[i] == QLatin1Char('%') ? sValue.indexOf(QLatin1Char('%'), i + 1) : -1;
        if (close > i + 1) {
            const QString name = sValue.mid(i + 1, close - i - 1);
            if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
                out += qEnvironmentVariable(name.toLocal8Bit().constData());
                i = close + 1;
                continue;
            }
        }
        // Not a reference: the "%" stays and the next one may open one.
        out += sValue[i];
        ++i;
    }
    return out;
}
