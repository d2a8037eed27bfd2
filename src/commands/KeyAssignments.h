#pragma once

#include <QHash>
#include <QKeySequence>
#include <QStringList>

namespace commands {

class CommandRegistry;

// The keys being chosen for the commands, as the Keyboard page holds them
// until they are applied: every command's key in effect to begin with.
class KeyAssignments {
public:
    explicit KeyAssignments(const CommandRegistry& registry);

    QKeySequence keys(const QString& id) const;
    // An empty sequence takes the key away.
    void set(const QString& id, const QKeySequence& keys);
    void setDefault(const QString& id);

    // The other commands given the same keys here.
    QStringList sharing(const QString& id) const;
    // Every command that shares its keys with another, in the registry's order.
    QStringList conflicting() const;

    // Gives the registry the keys that differ from its own; the ids changed.
    QStringList applyTo(CommandRegistry& registry) const;

private:
    QStringList ids;
    QHash<QString, QKeySequence> chosen;
    QHash<QString, QKeySequence> defaults;
};

} // namespace commands
