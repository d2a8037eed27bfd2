#pragma once

#include <QKeySequence>
#include <QString>
#include <optional>

class SettingsBackend;

// The keys the user gave commands on the Keyboard page, kept after the tool
// settings: one text per command, under "Shortcut_" and the command's id, in
// the portable form ("Ctrl+Shift+S"), empty for a key taken away. A command
// with no text keeps its default key.
class CommandKeyStore {
public:
    explicit CommandKeyStore(SettingsBackend& backend) : backend(backend) {}

    // The stored keys; nothing when none are stored or the text names no key.
    std::optional<QKeySequence> read(const QString& id);
    // Stores the keys, unless they are the default and nothing was stored.
    void write(const QString& id, const QKeySequence& keys, const QKeySequence& defaultKeys);

private:
    SettingsBackend& backend;
};
