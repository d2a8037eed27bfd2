/*
 * Exercises a command registry through its public calls: enabling by situation, triggering,
 * keyboard shortcuts, and a set of key choices that is edited apart and then applied. Commands go
 * in through one small builder, and results are read back from return values, actions and signals.
 * Run functions and signal handlers write to locals of each test, so a log or counter shows what
 * really ran. One test needs a shown window and real key events, while the others work on the
 * registry alone.
 */
#include "commands/CommandRegistry.h"
#include "commands/KeyAssignments.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using commands::Command;
using commands::CommandRegistry;
using commands::EnabledWhen;
using commands::Situation;

namespace {
// With the defaults a command does nothing, is enabled in every situation and has no keys, so a
// test spells out just the parts it depends on. The id doubles as the caption.
Command command(const char* id, std::function<void()> run = {},
                EnabledWhen rule = EnabledWhen::always(), const char* keys = "",
                bool keysInMenu = true) {
    Command c;
    c.id = id;
    c.caption = QString::fromLatin1(id);
    c.shortcut = QKeySequence(QString::fromLatin1(keys));
    c.shortcutInMenu = keysInMenu;
    c.run = std::move(run);
    c.enabledWhen = rule;
    return c;
}
} // namespace

TEST(CommandRegistry, RulesFollowTheSituationsInEveryCombination) {
    CommandRegistry registry;
    registry.add(command("cmdAny"));
    registry.add(command("cmdNever", {}, EnabledWhen::disabled()));
    registry.add(command("cmdDoc", {}, EnabledWhen::when(bit(Situation::DocumentActive))));
    registry.add(command("cmdIdle", {}, EnabledWhen::unless(bit(Situation::Building))));
    registry.add(
        command("cmdDocIdle", {},
                EnabledWhen::whenUnless(bit(Situation::DocumentActive), bit(Situation::Building))));
    registry.add(command("cmdEither", {},
                         EnabledWhen::whenAny(Situation::Building | Situation::EngineRunning)));
    // One registry serves all eight rounds, so each round sets all three situations, also to off,
    // or values from the round before would leak in. With document 1, building 1, running 0,
    // cmdDoc and cmdEither are enabled while cmdIdle and cmdDocIdle are not.
    for (int doc = 0; doc < 2; ++doc) {
        for (int building = 0; building < 2; ++building) {
            for (int running = 0; running < 2; ++running) {
                registry.setSituation(Situation::DocumentActive, doc);
                registry.setSituation(Situation::Building, building);
                registry.setSituation(Situation::EngineRunning, running);
                SCOPED_TRACE(testing::Message() << "document " << doc << ", building " << building
                                                << ", running " << running);
                EXPECT_TRUE(registry.isEnabled("cmdAny"));
                EXPECT_FALSE(registry.isEnabled("cmdNever"));
                EXPECT_EQ(registry.isEnabled("cmdDoc"), bool(doc));
                EXPECT_EQ(registry.isEnabled("cmdIdle"), !building);
                EXPECT_EQ(registry.isEnabled("cmdDocIdle"), doc && !building);
                EXPECT_EQ(registry.isEnabled("cmdEither"), building || running);
            }
        }
    }
}

TEST(CommandRegistry, TriggerRunsOnlyEnabledCommandsAndTellsFirst) {
    CommandRegistry registry;
    QStringList log;
    QObject::connect(&registry, &CommandRegistry::commandStarted,
                     [&](const QString& id) { log << "started " + id; });
    registry.add(command(
        "cmdRun", [&] { log << "ran"; }, EnabledWhen::unless(bit(Situation::Building))));
    // A second command under a taken id is refused and the first stays: the trigger below still
    // logs "ran", which the refused one, having no function, could not do.
    EXPECT_FALSE(registry.add(command("cmdRun")));
    EXPECT_TRUE(registry.trigger("cmdRun"));
    // A disabled command and an unknown id both make trigger return false. The log compared at the
    // end also shows that neither announced a start.
    registry.setSituation(Situation::Building, true);
    EXPECT_FALSE(registry.trigger("cmdRun"));
    EXPECT_FALSE(registry.trigger("cmdMissing"));
    EXPECT_EQ(log, (QStringList{"started cmdRun", "ran"}));
}

TEST(CommandRegistry, KeysWorkWhetherOrNotTheMenuShowsThemAndCanBeChanged) {
    CommandRegistry registry;
    int shown = 0, hidden = 0;
    registry.add(command(
        "cmdShown", [&] { ++shown; }, EnabledWhen::always(), "Ctrl+K"));
    registry.add(command(
        "cmdHidden", [&] { ++hidden; }, EnabledWhen::always(), "Ctrl+J", false));
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu("&Menu");
    menu->addAction(registry.action("cmdShown"));
    menu->addAction(registry.action("cmdHidden"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The action of a command whose keys are kept out of the menu reports no shortcut, yet Ctrl+J
    // must still run it below. The action is therefore no place to read such a command's keys
    // from.
    EXPECT_EQ(registry.action("cmdHidden")->shortcut(), QKeySequence());

    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);

    // The registry accepts a key that is already taken; finding the clash is left to
    // commandsUsing, which omits the id given as its second argument.
    registry.setShortcut("cmdHidden", QKeySequence("Ctrl+K"));
    EXPECT_EQ(registry.commandsUsing(QKeySequence("Ctrl+K"), "cmdHidden"), QStringList{"cmdShown"});
    // Takes Ctrl+K from cmdShown so that a single command holds it, since Qt runs neither of two
    // shortcuts that are ambiguous. Of the two presses below only Ctrl+K counts, taking hidden
    // from 1 to 2; a leftover Ctrl+J would make it 3.
    registry.setShortcut("cmdShown", QKeySequence());
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 2);
}

TEST(KeyAssignments, ChosenKeysNameTheirConflictsAndApplyOnlyWhatChanged) {
    CommandRegistry registry;
    registry.add(command("cmdNew", {}, EnabledWhen::always(), "Ctrl+N"));
    registry.add(command("cmdSave", {}, EnabledWhen::always(), "Ctrl+S"));
    registry.add(command("cmdSaveAs"));
    // Set before the signal is connected, so it stays out of changedSignals. The default remains
    // Ctrl+S, which setDefault goes back to further down.
    registry.setShortcut("cmdSave", QKeySequence("Ctrl+Alt+S")); // the user's, from before
    QStringList changedSignals;
    QObject::connect(&registry, &CommandRegistry::shortcutChanged,
                     [&](const QString& id) { changedSignals << id; });

    commands::KeyAssignments keys(registry);
    EXPECT_EQ(keys.keys("cmdSave"), QKeySequence("Ctrl+Alt+S"));
    EXPECT_TRUE(keys.conflicting().isEmpty());
    keys.set("cmdSaveAs", QKeySequence("Ctrl+N"));
    EXPECT_EQ(keys.sharing("cmdSaveAs"), QStringList{"cmdNew"});
    EXPECT_EQ(keys.sharing("cmdNew"), QStringList{"cmdSaveAs"});
    EXPECT_EQ(keys.conflicting(), (QStringList{"cmdNew", "cmdSaveAs"}));
    EXPECT_EQ(registry.shortcut("cmdSaveAs"), QKeySequence()) << "nothing applied yet";

    keys.set("cmdNew", QKeySequence());
    EXPECT_TRUE(keys.conflicting().isEmpty()) << "no key shares with nothing";
    // cmdNew went from Ctrl+N to none and is now back at Ctrl+N. It is missing from the applied
    // ids because what counts is a difference from the registry's keys, not having been edited.
    keys.setDefault("cmdNew");
    keys.set("cmdSaveAs", QKeySequence("Ctrl+Shift+S"));
    keys.setDefault("cmdSave");
    EXPECT_EQ(keys.applyTo(registry), (QStringList{"cmdSave", "cmdSaveAs"}));
    EXPECT_EQ(changedSignals, (QStringList{"cmdSave", "cmdSaveAs"}));
    EXPECT_EQ(registry.shortcut("cmdSave"), QKeySequence("Ctrl+S"));
    EXPECT_EQ(registry.shortcut("cmdSaveAs"), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(registry.shortcut("cmdNew"), QKeySequence("Ctrl+N"));
}
