/*
 * Holds a working copy of the commands' keys that can be edited and checked for clashes without
 * touching the registry. The constructor takes the ids, keys and defaults once; only applyTo()
 * writes back.
 */
#include "commands/KeyAssignments.h"

#include "commands/CommandRegistry.h"

namespace commands {

KeyAssignments::KeyAssignments(const CommandRegistry& registry) : ids(registry.ids()) {
    for (const QString& id : ids) {
        chosen.insert(id, registry.shortcut(id));
        // The pointer needs no null test, as the ids come from this same registry.
        defaults.insert(id, registry.command(id)->shortcut);
    }
}

QKeySequence KeyAssignments::keys(const QString& id) const {
    return chosen.value(id);
}

void KeyAssignments::set(const QString& id, const QKeySequence& keys) {
    if (chosen.contains(id))
        chosen[id] = keys;
}

void KeyAssignments::setDefault(const QString& id) {
    set(id, defaults.value(id));
}

QStringList KeyAssignments::sharing(const QString& id) const {
    QStringList others;
    // Compares the keys chosen here, not the registry's, so a clash shows before it is applied.
    const QKeySequence mine = chosen.value(id);
    if (mine.isEmpty())
        return others;
    for (const QString& other : ids)
        if (other != id && chosen.value(other) == mine)
            others << other;
    return others;
}

QStringList KeyAssignments::conflicting() const {
    QStringList found;
    for (const QString& id : ids)
        if (!sharing(id).isEmpty())
            found << id;
    return found;
}

QStringList KeyAssignments::applyTo(CommandRegistry& registry) const {
    QStringList changed;
    for (const QString& id : ids) {
        // Skipping equal keys keeps the returned list to the ids that really change.
        if (registry.shortcut(id) == chosen.value(id))
            continue;
        registry.setShortcut(id, chosen.value(id));
        changed << id;
    }
    return changed;
}

} // namespace commands
