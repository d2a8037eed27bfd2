// Code intelligence in the main window: the workspace starts clangd, the
// keys reach it, the panes and the status line show its answers.
#include "codeintel/ClangdSession.h"
#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelCommands.h"
#include "codeintel/LocationList.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "mainwindow/Program.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/ModFixture.h"
#include "support/TestEnvironment.h"

#include <QDockWidget>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using test_support::waitUntil;

// Drives a real clangd through the main window on a temporary copy of a mod. Opening the workspace
// starts the server; F12 on a call then leads to the file with the definition, Alt+Left leads
// back, and Shift+F12 fills the References pane. Closing the workspace must end the process. The
// answers arrive asynchronously, so each step waits for its visible result before the next begins,
// with long limits for those that need clangd.
TEST(CodeIntelWindow, TheWorkspaceStartsClangdAndTheKeysTheStatusAndThePanesWork) {
    if (QStandardPaths::findExecutable("clangd").isEmpty())
        GTEST_SKIP() << "clangd is not installed";
    QTemporaryDir dir;
    const QString tws = test_support::copyModWithWorkspace(dir.path());
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
    // The answer has to be queued before the click, because the menu command asks for the file
    // while it runs.
    dialogs->answerOpen({tws});
    test_support::clickMenu(*main, "mnuFileOW");
    const QString code = dir.path() + "/mod/code/";
    main->OpenDocument(code + "cgame/cg_ents.c");
    frmDocument* ents = test_support::activeDocument(*main);
    ASSERT_TRUE(ents);
    ASSERT_TRUE(test_support::waitForPass(*ents));
    codeintel::CodeIntel& ci = main->codeIntel().codeIntel();
    // The keys below need the document to be known to the code intelligence, which a path for it
    // shows.
    ASSERT_TRUE(waitUntil([&] { return !ci.sync().pathOf(ents).isEmpty(); }, 60000));
    EXPECT_EQ(main->findChild<QLabel*>("sbCodeIntel")->text().contains("clangd"), false)
        << "the status line said it was starting and then let it go";

    editor::RichTextBox& box = *ents->code->RTFBox();
    box.setSelection(box.findForward("BG_EvaluateTrajectory", 0) + 3, -1);
    // Reduces the selection to a caret, three characters into the function's name.
    box.setSelection(box.selStart(), box.selStart());
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_F12);
    ASSERT_TRUE(waitUntil(
        [&] {
            // There may be no active document at a given poll, so the pointer is tested before its
            // path is read.
            frmDocument* a = test_support::activeDocument(*main);
            return a && a->diskPath().endsWith("/game/bg_misc.c");
        },
        120000));
    QTest::keyClick(test_support::activeDocument(*main)->code->RTFBox(), Qt::Key_Left,
                    Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return test_support::activeDocument(*main) == ents; }));

    // Shift+F12 fills the References pane and shows it.
    QDockWidget* references = main->findChild<QDockWidget*>("dockReferences");
    ASSERT_TRUE(references);
    // Hidden at first, so that its being visible later is the work of Shift+F12.
    EXPECT_FALSE(references->isVisible());
    QTest::keyClick(&box, Qt::Key_F12, Qt::ShiftModifier);
    auto* list = references->findChild<codeintel::LocationList*>("lstReferences");
    ASSERT_TRUE(waitUntil([&] { return list->count() >= 2; }, 120000));
    EXPECT_TRUE(references->isVisible());
    EXPECT_TRUE(main->commandRegistry().action("mnuViewReferences")->isChecked());

    // Closing the workspace ends clangd.
    const qint64 pid = ci.session().processId();
    // The process id is taken while clangd still runs, since it is needed after the close to see
    // that this very process has ended.
    ASSERT_GT(pid, 0);
    ents->bDirty = false;
    test_support::clickMenu(*main, "mnuFileCW");
    EXPECT_TRUE(waitUntil([&] { return !test_support::processAlive(pid); }, 60000));
}
