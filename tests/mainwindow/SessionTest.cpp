// The session: taken from the windows as they are, opened again in a new
// main window.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "mainwindow/SessionKeeper.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/QtPrint.h"
#include "workspace/WorkspaceCommands.h"

#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace test_support;

namespace {} // namespace

// Captures a session from one main window, destroys that window and restores the session in a
// second one. The inner block sets the order: the first window must be gone before the second is
// made, while the session lives on outside it.
TEST(Session, TheWorkspaceAndTheDocumentsComeBackAtTheirLines) {
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString game = writeFile(dir, "g_main.c", numberedLines(300));
    const QString cgame = writeFile(dir, "cg_main.c", numberedLines(2000));
    const QString gone = writeFile(dir, "gone.c", numberedLines(10));
    const QString tws = writeFile(dir, "mod.tws", "GAME=" + game.toUtf8() + "\r\n\r\n");
    Session session;
    {
        LoadedMainWindow main;
        ASSERT_TRUE(main->workspace().OpenWorkspaceFile(tws));
        main->documents().openAtLine(game, 120);
        main->documents().openAtLine(gone, 5);
        main->documents().NewDocument(); // untitled: no part of a session
        main->documents().openAtLine(cgame, 1105);
        main->documents().openAtLine(game, 130); // back in front
        main->documents().activeDocument()->showMaximized();
        // Each document must finish its pass before its state is captured.
        for (frmDocument* document : main->documents().openDocuments())
            ASSERT_TRUE(waitForPass(*document));
        SessionKeeper keeper(*main, main->documents(), main->workspace());
        session = keeper.capture();
    }
    EXPECT_EQ(session.workspace, tws);
    ASSERT_EQ(session.documents.size(), 3);
    // Documents keep the order in which they were first opened, and the active one is given as an
    // index into this list.
    EXPECT_EQ(session.documents[0].path, game);
    EXPECT_EQ(session.documents[0].line, 130);
    EXPECT_EQ(session.documents[2].line, 1105);
    EXPECT_EQ(session.active, 0);
    EXPECT_TRUE(session.documentsMaximized);

    // Removed only after the capture, so the session still names a file that the restore cannot
    // find.
    QFile::remove(gone);
    LoadedMainWindow main;
    SessionKeeper keeper(*main, main->documents(), main->workspace());
    EXPECT_EQ(keeper.restore(session), QString("Not reopened, no longer there: gone.c"));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << "no message box for a gone file";
    EXPECT_TRUE(main->workspace().WrkspcOpen());
    for (frmDocument* document : main->documents().openDocuments())
        ASSERT_TRUE(waitForPass(*document));
    EXPECT_EQ(captions(*main), QStringList({game, cgame}));
    frmDocument* active = main->documents().activeDocument();
    ASSERT_EQ(active->windowTitle(), game);
    EXPECT_TRUE(active->isMaximized());
    EXPECT_EQ(active->code->CurrentLine(), 130);
    // Index 1 here was index 2 in the session, because the missing file between the two was left
    // out.
    EXPECT_EQ(main->documents().openDocuments().at(1)->code->CurrentLine(), 1105);
}
