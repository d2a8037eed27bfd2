#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

namespace commands {

// What the enabled rules read of the program, one bit each.
enum class Situation : unsigned {
    DocumentActive = 1u << 0, // the active child window is a document window
    WorkspaceOpen = 1u << 1,
    Building = 1u << 2,      // a build (or a run of builds) is under way
    EngineRunning = 1u << 3, // the mod runs in the engine
};
using Situations = unsigned;

constexpr Situations operator|(Situation a, Situation b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr Situations bit(Situation s) {
    return static_cast<unsigned>(s);
}

// When a command can be used: every situation in `required` holds, none in
// `excluded`, and one at least of `anyOf` when it names any; `never` for an
// entry that is always greyed.
struct EnabledWhen {
    Situations required = 0;
    Situations excluded = 0;
    bool never = false;
    Situations anyOf = 0;

    bool holds(Situations now) const {
        return !never && (now & required) == required && (now & excluded) == 0 &&
               (anyOf == 0 || (now & anyOf) != 0);
    }
    static EnabledWhen always() { return {}; }
    static EnabledWhen disabled() { return {0, 0, true}; }
    static EnabledWhen when(Situations s) { return {s, 0, false}; }
    static EnabledWhen unless(Situations s) { return {0, s, false}; }
    static EnabledWhen whenUnless(Situations required, Situations excluded) {
        return {required, excluded, false};
    }
    static EnabledWhen whenAny(Situations s) { return {0, 0, false, s}; }
};

// One command of the program, registered by the subsystem that carries it
// out and placed by the main window in menus, the toolbar and the palette.
struct Command {
    QString id;                 // the control name: "mnuFileSave"
    QString caption;            // as a menu shows it, with its access key: "Save &As..."
    QKeySequence shortcut;      // the default key; the user may change it
    bool shortcutInMenu = true; // false: the key works, the menu shows no key text
    std::function<void()> run;  // empty for an entry that does nothing
    EnabledWhen enabledWhen = EnabledWhen::always();
    bool checkable = false;
    bool checked = false; // the starting state of a checkable command
    QString toolTip;
};

} // namespace commands
