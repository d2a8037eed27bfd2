// Every command's enabled state follows its rule, in every situation the
// subsystems report, and the subsystems report them.
#include "commands/CommandRegistry.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using commands::Situation;

namespace {

// Checks when commands are enabled, using a table that gives each command id a rule. The first
// test puts the registry through all sixteen combinations of four situation flags, works out the
// expected state from the rule, and compares it with the registry, the menu entries and the
// toolbar's stop button. The second test goes the other way: it opens and closes documents and
// workspaces and reads which flags the registry then holds. Together they cover both halves of the
// path from an event in the window to a greyed command.
enum Rule { Always, Never, Idle, WhileBuilding, WithDocument, WhileRunning, WhileEither };

// Works out the expected state without asking the registry. With only EngineRunning set, Idle and
// WhileEither give true while WhileBuilding and WithDocument give false. No rule looks at
// WorkspaceOpen, so the test also demands that no command changes with it.
bool enabledUnder(Rule rule, commands::Situations now) {
    switch (rule) {
    case Always:
        return true;
    case Never:
        return false;
    case Idle:
        return !(now & bit(Situation::Building));
    case WhileBuilding:
        return now & bit(Situation::Building);
    case WithDocument:
        return now & bit(Situation::DocumentActive);
    case WhileRunning:
        return now & bit(Situation::EngineRunning);
    case WhileEither:
        // The mask holds both flags, so one of them is enough to give a nonzero result.
        return now & (Situation::Building | Situation::EngineRunning);
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return false;
}

// A new command gets a row here with the rule it is meant to follow.
const QHash<QString, Rule> kRules = {
    {"mnuFileNew", Always},
    {"mnuFileOpen", Always},
    {"mnuFileClose", Always},
    {"mnuFileSave", Always},
    {"mnuFileSaveAs", Always},
    {"mnuFileSaveAll", Never},
    {"mnuFilePageSetup", Always},
    {"mnuFilePrintPreview", Never},
    {"mnuFilePrint", Always},
    {"mnuFileSend", Never},
    {"mnuEditUndo", Always},
    {"mnuEditRedo", Always},
    {"mnuEditCut", Always},
    {"mnuEditCopy", Always},
    {"mnuEditPaste", Always},
    {"actEditorRedo", Always},
    {"mnuFileNW", Always},
    {"mnuFileOW", Always},
    {"mnuFileCW", Always},
    {"mnuFileInsert", Always},
    {"cmdFind", Always},
    {"mnuEditFA", Always},
    {"mnuEditFindPrevious", Always},
    {"mnuEditReplace", WithDocument},
    {"mnuEditGoToLine", WithDocument},
    {"actFindBox", Always},
    {"mnuEditFindnF", Always},
    {"mnuFileProperties", Always},
    {"mnuBuildcgameQVM", Idle},
    {"mnuBuildgameQVM", Idle},
    {"mnuBuilduiQVM", Idle},
    {"mnuBuildQ2", Idle},
    {"mnuBuildEXE", Idle},
    {"mnuBuildAllQVM", Idle},
    {"mnuBuildModuleQVM", Idle},
    {"mnuBuildPackage", Idle},
    {"mnuBuildRun", Idle},
    {"mnuBuildStopRun", WhileRunning},
    {"actStop", WhileEither},
    {"actNextMessage", Always},
    {"actPreviousMessage", Always},
    {"actStopBuild", WhileBuilding},
    {"mnuBuildUpload", Always},
    {"mnuToolsOptions", Always},
    {"mnuFileExit", Always},
    {"mnuViewToolbar", Always},
    {"mnuViewStatusBar", Always},
    {"mnuViewOutput", Always},
    {"mnuViewSymbols", Always},
    {"mnuViewProblems", Always},
    {"mnuViewReferences", Always},
    {"mnuCodeDefinition", WithDocument},
    {"mnuCodeDeclaration", WithDocument},
    {"mnuCodeReferences", WithDocument},
    {"mnuCodeSymbol", Always},
    {"mnuCodeBack", Always},
    {"mnuCodeForward", Always},
    {"mnuCodeNextProblem", Always},
    {"mnuCodePreviousProblem", Always},
    {"mnuCodeComplete", WithDocument},
    {"mnuCodeRename", WithDocument},
    {"mnuViewRefresh", Never},
    {"mnuViewOptions", Never},
    {"mnuViewLineNumbers", Always},
    {"mnuViewZoomIn", WithDocument},
    {"mnuViewZoomOut", WithDocument},
    {"mnuViewZoomReset", WithDocument},
    {"mnuWindowNewWindow", Always},
    {"mnuWindowCascade", Always},
    {"mnuWindowTileHorizontal", Always},
    {"mnuWindowTileVertical", Always},
    {"mnuWindowArrangeIcons", Always},
    {"mnuHelpContents", Always},
    {"mnuHelpSearchForHelpOn", Always},
    {"mnuHelpAbout", Always},
    {"actCommandPalette", Always},
};

// The first test counts to 16 because four flags have 2 x 2 x 2 x 2 combinations, and it takes
// them to be the lowest four bits. A fifth situation needs an entry here and a limit of 32.
const Situation kSituations[] = {Situation::DocumentActive, Situation::WorkspaceOpen,
                                 Situation::Building, Situation::EngineRunning};

} // namespace

TEST(CommandStates, EveryCommandFollowsItsRuleInEverySituation) {
    test_support::LoadedMainWindow main;
    commands::CommandRegistry& registry = main->commandRegistry();
    const QStringList ids = registry.ids();
    // This has to come before the states are compared. For an id without a row, QHash::value()
    // gives a zero Rule, which is Always, so a forgotten command could pass unnoticed.
    for (const QString& id : ids)
        ASSERT_TRUE(kRules.contains(id)) << id.toStdString() << " has no row in the table";
    // The toolbar's button is an action of its own, looked up on the toolbar, so it is checked
    // apart from the registry's ids.
    QAction* stopButton = main->findChild<QToolBar*>("cToolbar1")->findChild<QAction*>("tbStop");
    ASSERT_NE(stopButton, nullptr);

    // Each number is read as a set of flags, from none at 0 to all four at 15.
    for (commands::Situations now = 0; now < 16; ++now) {
        // Sets the flags that are in now and clears the others, so nothing is left over from the
        // round before.
        for (Situation s : kSituations)
            registry.setSituation(s, now & bit(s));
        // Stops here if the registry holds another set than the one asked for, as the expected
        // states below would then belong to the wrong situation.
        ASSERT_EQ(registry.situations(), now);
        for (const QString& id : ids) {
            const bool wanted = enabledUnder(kRules.value(id), now);
            EXPECT_EQ(registry.isEnabled(id), wanted) << id.toStdString() << " in " << now;
            // A command without a menu entry gives null and is checked in the registry alone.
            // Where there is an entry, it must agree with the registry.
            if (QAction* shown = main->menuAction(id)) {
                EXPECT_EQ(shown->isEnabled(), wanted) << id.toStdString() << " in " << now;
            }
        }
        EXPECT_EQ(stopButton->isEnabled(), enabledUnder(WhileEither, now)) << now;
    }
}

TEST(CommandStates, DocumentsAndTheWorkspaceReportTheirSituations) {
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    commands::CommandRegistry& registry = main->commandRegistry();
    // Reads the registry afresh on each call, so the same question can be asked before and after a
    // step.
    const auto holds = [&](Situation s) { return bool(registry.situations() & bit(s)); };
    EXPECT_FALSE(holds(Situation::DocumentActive));
    EXPECT_FALSE(holds(Situation::WorkspaceOpen));

    test_support::clickMenu(*main, "mnuFileNew");
    EXPECT_TRUE(holds(Situation::DocumentActive));
    // The document is still open behind the new window, so the flag follows the active window and
    // not the number of open documents.
    test_support::addFindInFilesWindow(*main, "frmOut");
    EXPECT_FALSE(holds(Situation::DocumentActive)) << "a Find in Files window is no document";
    test_support::mdiArea(*main)->closeAllSubWindows();
    // Closing the windows may need the event loop to finish, so the flag is waited for instead of
    // read at once.
    EXPECT_TRUE(test_support::waitUntil([&] { return !holds(Situation::DocumentActive); }));

    QTemporaryDir dir;
    // New Workspace asks where to save, so the answer is queued before the click. The same path is
    // opened again further down.
    dialogs->answerSave(dir.filePath("mod.tws"));
    test_support::clickMenu(*main, "mnuFileNW");
    EXPECT_TRUE(holds(Situation::WorkspaceOpen));
    test_support::clickMenu(*main, "mnuFileCW");
    EXPECT_FALSE(holds(Situation::WorkspaceOpen));
    dialogs->answerOpen({dir.filePath("mod.tws")});
    test_support::clickMenu(*main, "mnuFileOW");
    EXPECT_TRUE(holds(Situation::WorkspaceOpen));
    // The workspace opened just above is still open here. Cancelling the file dialog therefore
    // shows that the old one is closed even when no new one takes its place.
    dialogs->cancelNextOpen();
    test_support::clickMenu(*main, "mnuFileOW");
    EXPECT_FALSE(holds(Situation::WorkspaceOpen)) << "Open Workspace closes the one open first";
}
