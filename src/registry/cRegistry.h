#pragma once

#include "registry/RegistryStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// One registry value addressed by a root key, a key path (section) and a
// value name, over the per-user store. Failures raise registry::RegistryError
// with source "Tarnwix.cRegistry"; reading never raises.
class cRegistry {
public:
    static constexpr qint32 HKEY_CLASSES_ROOT = registry::HKEY_CLASSES_ROOT;
    static constexpr qint32 HKEY_LOCAL_MACHINE = registry::HKEY_LOCAL_MACHINE;

    // The user's store.
    cRegistry();
    explicit cRegistry(const QString& storePath);

    qint32 ClassKey() const { return m_ClassKey; }
    void setClassKey(qint32 New_ClassKey) { m_ClassKey = New_ClassKey; }
    const QString& SectionKey() const { return m_SectionKey; }
    void setSectionKey(const QString& New_SectionKey) { m_SectionKey = New_SectionKey; }
    const QString& ValueKey() const { return m_ValueKey; }
    void setValueKey(const QString& New_ValueKey) { m_ValueKey = New_ValueKey; }
    qint32 ValueType() const { return m_ValueType; }
    void setValueType(qint32 New_ValueType) { m_ValueType = New_ValueType; }
    const QVariant& Default() const { return m_Default; }
    void setDefault(const QVariant& New_Default) { m_Default = New_Default; }
    // The store, for several changes made as one (RegistryStore's batches).
    registry::RegistryStore& Store() { return store; }
    // What the last write was given.
    const QVariant& LastWrittenValue() const { return m_LastWritten; }

    bool KeyExists() const;
    bool CreateKey();
    bool DeleteKey();
    bool DeleteValue();
    // Texts come back as QString (a multi-text with a zero character between
    // its parts), numbers as qint32, anything else as QByteArray; a value
    // that cannot be read gives Default. Sets ValueType to the stored type.
    QVariant Value();
    // Types 1 and 2 take a text, 3 a QByteArray, 4 and 5 a 16- or 32-bit
    // whole number; what does not fit is not stored, and nothing says so.
    void setValue(const QVariant& New_Value);
    // The names, first at index 0, and their count.
    bool EnumerateValues(QStringList& sKeyNames, int& iKeyCount) const;
    bool EnumerateSections(QStringList& sSect, int& iSectCount) const;

    void CreateEXEAssociation(const QString& sExePath, const QString& sClassName,
                              const QString& sClassDescription, const QString& sAssociation,
                              const QString& sOpenMenuText = QString(), bool bSupportPrint = false,
                              const QString& sPrintMenuText = QString(), bool bSupportNew = false,
                              const QString& sNewMenuText = QString(), bool bSupportInstall = false,
                              const QString& sInstallMenuText = QString(),
                              qint32 lDefaultIconIndex = -1);
    // vItems in threes: verb name, verb text, command.
    void CreateAdditionalEXEAssociations(const QString& sClassName, const QStringList& vItems);

private:
    void WriteClassesString(const QString& sText);
    // The writes as one change of the store, raising the failure's error
    // when the change cannot be written.
    void inOneChange(const std::function<void()>& writes, const QString& failure);
    void writeVerb(const QString& sClassName, const QString& verb, const QString& text,
                   const QString& command);
    static quint32 SwapEndian(quint32 lValue);
    static QString ExpandEnvStr(const QString& sValue);
    QString classKeyText() const;

    registry::RegistryStore store;
    qint32 m_ClassKey = 0;
    QString m_SectionKey;
    QString m_ValueKey;
    qint32 m_ValueType = 0;
    QVariant m_Default;
    QVariant m_LastWritten;
};
