#pragma once

#include "commands/CommandRegistry.h"

#include <initializer_list>

namespace commands {

// One row of a subsystem's table of the commands it carries out.
template <typename Owner> struct CommandRow {
    const char* id;
    const char* caption;
    void (Owner::*run)() = nullptr; // none: an entry that does nothing
    EnabledWhen enabledWhen = EnabledWhen::always();
    QKeySequence shortcut = {};
    bool shortcutInMenu = true;
};

// Adds each row's command, carried out by owner.
template <typename Owner>
void addCommands(CommandRegistry& registry, Owner& owner,
                 std::initializer_list<CommandRow<Owner>> rows) {
    for (const CommandRow<Owner>& row : rows) {
        Command command;
        command.id = QString::fromLatin1(row.id);
        command.caption = QString::fromLatin1(row.caption);
        command.shortcut = row.shortcut;
        command.shortcutInMenu = row.shortcutInMenu;
        if (row.run)
            command.run = [&owner, run = row.run] { (owner.*run)(); };
        command.enabledWhen = row.enabledWhen;
        registry.add(std::move(command));
    }
}

} // namespace commands
