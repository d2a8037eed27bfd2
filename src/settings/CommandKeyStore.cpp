#include "settings/CommandKeyStore.h"

#include "settings/SettingsStore.h"

namespace {

QString keyName(const QString& id) {
    return QStringLiteral("Shortcut_") + id;
}

} // namespace

std::optional<QKeySequence> CommandKeyStore::read(const QString& id) {
    QString text;
    if (!backend.read(keyName(id), &text))
        return std::nullopt;
    text = text.trimmed();
    if (text.isEmpty())
        return QKeySequence();
    const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (keys.isEmpty())
        return std::nullopt;
    for (int i = 0; i < keys.count(); ++i)
        if (keys[i].key() == Qt::Key_unknown)
            return std::nullopt;
    return keys;
}

void CommandKeyStore::write(const QString& id, const QKeySequence& keys,
                            const QKeySequence& defaultKeys) {
    QString stored;
    if (keys == defaultKeys && !backend.read(keyName(id), &stored))
        return;
    backend.write(keyName(id), keys.toString(QKeySequence::PortableText));
}
