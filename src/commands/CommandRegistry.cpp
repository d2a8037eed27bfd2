/*
 * Keeps one QAction for each registered command and drives its enabled state and key from the data
 * held beside it. add() builds the action and files its entry under the id; later calls look the
 * entry up and, for an unknown id, do nothing or return an empty value. setSituation() and
 * setShortcut() change the stored state first and then push it to the actions, so whatever shows
 * an action follows without being told.
 */
#include "commands/CommandRegistry.h"

#include <QAction>

namespace commands {

// command.shortcut stays the default key, while keys is the one in effect. The action is made
// without a parent, so this unique_ptr is its only owner.
struct CommandRegistry::Entry {
    Command command;
    QKeySequence keys;
    QString place;
    std::unique_ptr<QAction> action;
};

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent) {}

// Defined here because deleting the entries needs the complete Entry type, which the header only
// declares.
CommandRegistry::~CommandRegistry() = default;

QAction* CommandRegistry::add(Command command) {
    if (command.id.isEmpty() || byId.contains(command.id))
        return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->command = std::move(command);
    entry->keys = entry->command.shortcut;
    entry->action = std::make_unique<QAction>(entry->command.caption);
    QAction* a = entry->action.get();
    a->setObjectName(entry->command.id);
    if (!entry->command.toolTip.isEmpty())
        a->setToolTip(entry->command.toolTip);
    if (entry->command.checkable) {
        a->setCheckable(true);
        a->setChecked(entry->command.checked);
    }
    const QString id = entry->command.id;
    // Holds the id and looks the entry up on each trigger. The signal goes out even for a command
    // with an empty run.
    connect(a, &QAction::triggered, this, [this, id] {
        Entry* e = find(id);
        if (!e)
            return;
        emit commandStarted(id);
        if (e->command.run)
            e->command.run();
    });
    applyShortcut(*entry);
    applyEnabled(*entry);
    // The hash keeps a plain pointer to the heap object, which stays valid when the vector grows.
    // It must be taken before the move below, which leaves entry null.
    byId.insert(id, entry.get());
    entries.push_back(std::move(entry));
    return a;
}

CommandRegistry::Entry* CommandRegistry::find(const QString& id) const {
    return byId.value(id, nullptr);
}

QAction* CommandRegistry::action(const QString& id) const {
    Entry* e = find(id);
    return e ? e->action.get() : nullptr;
}

const Command* CommandRegistry::command(const QString& id) const {
    Entry* e = find(id);
    return e ? &e->command : nullptr;
}

QStringList CommandRegistry::ids() const {
    QStringList list;
    for (const auto& e : entries)
        list << e->command.id;
    return list;
}

void CommandRegistry::setPlace(const QString& id, const QString& place) {
    if (Entry* e = find(id))
        e->place = place;
}

QString CommandRegistry::place(const QString& id) const {
    Entry* e = find(id);
    return e ? e->place : QString();
}

bool CommandRegistry::trigger(const QString& id) {
    Entry* e = find(id);
    if (!e || !e->action->isEnabled())
        return false;
    e->action->trigger();
    return true;
}

void CommandRegistry::setSituation(Situation situation, bool on) {
    // With DocumentActive (1) set, turning WorkspaceOpen (2) on gives 3; turning DocumentActive
    // off then gives 2. An unchanged set returns early and touches no action.
    const Situations next = on ? (now | bit(situation)) : (now & ~bit(situation));
    if (next == now)
        return;
    now = next;
    for (const auto& e : entries)
        applyEnabled(*e);
}

bool CommandRegistry::isEnabled(const QString& id) const {
    Entry* e = find(id);
    return e && e->action->isEnabled();
}

QKeySequence CommandRegistry::shortcut(const QString& id) const {
    Entry* e = find(id);
    return e ? e->keys : QKeySequence();
}

void CommandRegistry::setShortcut(const QString& id, const QKeySequence& keys) {
    Entry* e = find(id);
    // Setting the key already in effect emits nothing, so shortcutChanged means a real change.
    if (!e || e->keys == keys)
        return;
    e->keys = keys;
    applyShortcut(*e);
    emit shortcutChanged(id);
}

QStringList CommandRegistry::commandsUsing(const QKeySequence& keys, const QString& except) const {
    QStringList users;
    // Without this, commands that have no key would all count as sharing one.
    if (keys.isEmpty())
        return users;
    for (const auto& e : entries)
        if (e->keys == keys && e->command.id != except)
            users << e->command.id;
    return users;
}

void CommandRegistry::applyEnabled(Entry& entry) {
    entry.action->setEnabled(entry.command.enabledWhen.holds(now));
}

void CommandRegistry::applyShortcut(Entry& entry) {
    // A key that the menu must not show goes second: menus show only the first.
    if (entry.command.shortcutInMenu || entry.keys.isEmpty())
        entry.action->setShortcut(entry.keys);
    else
        entry.action->setShortcuts({QKeySequence(), entry.keys});
}

} // namespace commands
