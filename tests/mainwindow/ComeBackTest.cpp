// Coming back to where the user was, through the real main window: recent
// files and workspaces in the File menu, the session at the next start, and
// the folders the file dialogs open in.
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/ScriptedDialogs.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/QtPrint.h"
#include "workspace/WorkspaceCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace test_support;

namespace {

QStringList recentFiles(frmMain& main) {
    QStringList shown;
    for (const char* slot : {"mnuFileMRU(1)", "mnuFileMRU(2)", "mnuFileMRU(3)"})
        if (QAction* a = main.menuAction(slot); a->isVisible())
            shown << a->text();
    return shown;
}

QStringList recentWorkspaces(frmMain& main) {
    auto* menu = main.findChild<QMenu*>("mnuFileRecentWorkspaces");
    emit menu->aboutToShow();
    QStringList shown;
    for (QAction* a : menu->actions())
        shown << a->text();
    return shown;
}

void clearRecent() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix");
    for (const QString& key : s.allKeys())
        if (key.contains("Recent") || key.contains("LastFolder"))
            s.remove(key);
}
} // namespace

// The File menu's slots show the files opened last, most recent first, the
// ones gone left out; choosing one opens it. They and the workspaces are
// still there at the next start.
TEST(ComeBack, RecentFilesAndWorkspacesInTheFileMenu) {
    clearRecent();
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString a = writeFile(dir, "a.c", "int a;\n");
    const QString b = writeFile(dir, "b & c.c", "int b;\n");
    const QString c = writeFile(dir, "c.c", "int c;\n");
    const QString d = writeFile(dir, "d.c", "int d;\n");
    const QString tws = writeFile(dir, "mod.tws", "GAME=" + a.toUtf8() + "\r\n\r\n");
    {
        LoadedMainWindow main;
        EXPECT_TRUE(recentFiles(*main).isEmpty());
        EXPECT_FALSE(main->menuAction("mnuFileBar5")->isVisible());
        EXPECT_FALSE(main->menuAction("mnuFileRecentWorkspaces")->isEnabled());
        for (const QString& path : {a, b, c, d})
            main->OpenDocument(path);
        main->OpenDocument(b); // again: to the front, once
        EXPECT_EQ(recentFiles(*main),
                  QStringList({"&1 " + QString(b).replace("&", "&&"), "&2 " + d, "&3 " + c}));
        EXPECT_TRUE(main->menuAction("mnuFileBar5")->isVisible());
        dialogs->answerOpen({tws});
        clickMenu(*main, "mnuFileOW");
        EXPECT_EQ(recentWorkspaces(*main), QStringList({"&1 " + tws}));
        ASSERT_TRUE(main.close());
    }
    QFile::remove(d);
    LoadedMainWindow main;
    EXPECT_EQ(recentFiles(*main), QStringList({"&1 " + QString(b).replace("&", "&&"), "&2 " + c}))
        << "a file gone is left out";
    EXPECT_EQ(recentWorkspaces(*main), QStringList({"&1 " + tws}));
    main->menuAction("mnuFileMRU(2)")->trigger();
    EXPECT_EQ(activeDocument(*main)->windowTitle(), c);
    main->findChild<QMenu*>("mnuFileRecentWorkspaces")->actions().first()->trigger();
    EXPECT_TRUE(main->workspace().WrkspcOpen());
    EXPECT_EQ(main->workspace().model().WrkspcPath(), tws);
}

// A start without files brings back the workspace and the documents at their
// lines, the active one in front; a file gone since is said in the status
// bar. A start with a file opens that file and nothing else.
TEST(ComeBack, TheNextStartWithoutFilesBringsBackTheSession) {
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString game = writeFile(dir, "g_main.c", numberedLines(400));
    const QString cgame = writeFile(dir, "cg_main.c", numberedLines(1200));
    const QString gone = writeFile(dir, "gone.c", numberedLines(5));
    const QString tws = writeFile(dir, "mod.tws", "GAME=" + game.toUtf8() + "\r\n\r\n");
    {
        LoadedMainWindow main;
        ASSERT_TRUE(main->workspace().OpenWorkspaceFile(tws));
        main->openAtLine(cgame, 1105);
        main->openAtLine(gone, 3);
        main->openAtLine(game, 300);
        for (frmDocument* document : main->documents().openDocuments())
            ASSERT_TRUE(waitForPass(*document));
        ASSERT_TRUE(main.close());
    }
    QFile::remove(gone);
    {
        LoadedMainWindow main(QString(), true);
        EXPECT_TRUE(main->workspace().WrkspcOpen());
        for (frmDocument* document : main->documents().openDocuments())
            ASSERT_TRUE(waitForPass(*document));
        EXPECT_EQ(captions(*main), QStringList({cgame, game}));
        ASSERT_EQ(activeDocument(*main)->windowTitle(), game);
        EXPECT_EQ(activeDocument(*main)->code->CurrentLine(), 300);
        EXPECT_EQ(main->documents().openDocuments().first()->code->CurrentLine(), 1105);
        EXPECT_EQ(main->findChild<QLabel*>("lblStatusMessage")->text(),
                  QString("Not reopened, no longer there: gone.c"));
        EXPECT_TRUE(dialogs->messages().isEmpty());
        ASSERT_TRUE(main.close());
    }
    LoadedMainWindow main('"' + cgame + '"', true);
    EXPECT_EQ(captions(*main), QStringList({cgame}));
    EXPECT_FALSE(main->workspace().WrkspcOpen());
}

// The line naming a file gone stays once a large document that comes back
// is all in and its caret at its line: that is the open's own move, not one
// of the user's.
TEST(ComeBack, AFileGoneStaysNamedOnceALargeDocumentIsIn) {
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString large = writeFile(dir, "cg_main.c", numberedLines(60000));
    const QString gone = writeFile(dir, "gone.c", numberedLines(5));
    {
        LoadedMainWindow main;
        main->openAtLine(gone, 2);
        main->openAtLine(large, 50000);
        for (frmDocument* document : main->documents().openDocuments())
            ASSERT_TRUE(waitForPass(*document));
        ASSERT_TRUE(main.close());
    }
    QFile::remove(gone);
    LoadedMainWindow main(QString(), true);
    frmDocument* document = activeDocument(*main);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(waitForPass(*document));
    EXPECT_EQ(captions(*main), QStringList({large}));
    EXPECT_EQ(document->code->CurrentLine(), 50000);
    EXPECT_EQ(main->findChild<QLabel*>("lblStatusMessage")->text(),
              QString("Not reopened, no longer there: gone.c"));
}

// Open, Save As, Add File(s) and Open Workspace open in the active
// document's folder, else the workspace's, else the last folder a dialog was
// left in.
TEST(ComeBack, FileDialogsStartWhereTheUserWorks) {
    clearRecent();
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("mod/game"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("elsewhere"));
    const QString source = writeFile(dir, "mod/game/g_main.c", "int a;\n");
    const QString tws = writeFile(dir, "mod/mod.tws", "GAME=" + source.toUtf8() + "\r\n\r\n");
    const QString other = writeFile(dir, "elsewhere/notes.c", "int n;\n");
    LoadedMainWindow main;
    const auto lastStart = [&] { return dialogs->calls.last().file.initialDir; };

    clickMenu(*main, "mnuFileOpen"); // cancelled: nothing to go by yet
    EXPECT_EQ(lastStart(), QString());
    dialogs->answerOpen({other});
    clickMenu(*main, "mnuFileOpen");
    main->documents().activeDocument()->close();
    clickMenu(*main, "mnuFileOW");
    EXPECT_EQ(lastStart(), dir.filePath("elsewhere")) << "the last folder used";

    ASSERT_TRUE(main->workspace().OpenWorkspaceFile(tws));
    for (const char* command : {"mnuFileOpen", "mnuFileInsert"}) {
        clickMenu(*main, command);
        EXPECT_EQ(lastStart(), dir.filePath("mod")) << command << ": the workspace's folder";
    }
    main->OpenDocument(source);
    for (const char* command : {"mnuFileOpen", "mnuFileSaveAs", "mnuFileInsert"}) {
        clickMenu(*main, command);
        EXPECT_EQ(lastStart(), dir.filePath("mod/game")) << command << ": the document's folder";
    }
}
