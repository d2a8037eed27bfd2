#include "workspace/WorkspaceWindowTest.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "support/DocumentWindows.h"
#include "workspace/TreeWidgetView.h"

#include <QTabBar>
#include <QTreeWidgetItemIterator>
#include <sys/stat.h>

using platform::ScriptedDialogs;

namespace {

class WorkspaceCommandsTest : public WorkspaceWindowTest {
protected:
    // The fixture mod's files, keys interleaved as a user adds them.
    QString writeFixtureWorkspace() {
        const char* lines[] = {"GAME=game/g_main.c",       "CAME=cgame/cg_main.c",
                               "GAME=game/g_combat.c",     "HEAD=include/q_shared.h",
                               "SOUR=src/main.c",          "USER=ui/ui_main.c",
                               "RESC=win32/tarnwix.rc",    "CAME=cgame/cg_draw.c",
                               "HEAD=include/bg_public.h", "USER=build/tool.c"};
        QByteArray text;
        for (const char* line : lines)
            text += QByteArray(line, 5) + fixture(line + 5).toUtf8() + "\r\n";
        const QString file = dir.filePath("mod.tws");
        writeBytes(file, text + "\r\n");
        return file;
    }
    QString newWorkspace() {
        const QString file = dir.filePath("new.tws");
        dialogs->answerSave(file);
        trigger("mnuFileNW");
        return file;
    }
    void addFiles(const QStringList& picked) {
        dialogs->answerOpen(picked);
        trigger("mnuFileInsert");
    }
    QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, workspace::kNodeKeyRole).toString() == key)
                return *it;
        return nullptr;
    }
};

} // namespace

TEST_F(WorkspaceCommandsTest, NewWorkspaceWritesTwoBytes) {
    const QString file = newWorkspace();
    ASSERT_EQ(dialogs->calls.size(), 1);
    EXPECT_EQ(dialogs->calls[0].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs->calls[0].file.title, QString("New Workspace"));
    EXPECT_EQ(dialogs->calls[0].file.filter, QString("Tarnwix Dir Info (*.tws)|*.tws"));
    EXPECT_EQ(readBytes(file), QByteArray("\r\n"));
    EXPECT_TRUE(main->workspace().WrkspcOpen());
    EXPECT_EQ(model().WrkspcPath(), file);
    EXPECT_EQ(test_support::Code1(*main)->topLevelItemCount(), 0);
}

TEST_F(WorkspaceCommandsTest, CancelledNewOrOpenLeavesNoWorkspace) {
    openWorkspace(writeFixtureWorkspace());
    ASSERT_TRUE(main->workspace().WrkspcOpen());
    dialogs->cancelNextSave();
    trigger("mnuFileNW");
    EXPECT_FALSE(main->workspace().WrkspcOpen());
    EXPECT_EQ(test_support::Code1(*main)->topLevelItemCount(), 0);
    EXPECT_EQ(test_support::List1(*main)->topLevelItemCount(), 0);

    openWorkspace(writeFixtureWorkspace());
    ASSERT_TRUE(main->workspace().WrkspcOpen());
    dialogs->cancelNextOpen();
    trigger("mnuFileOW");
    EXPECT_FALSE(main->workspace().WrkspcOpen());
    EXPECT_EQ(test_support::Code1(*main)->topLevelItemCount(), 0);
    EXPECT_EQ(dialogs->calls.back().file.title, QString("Open Workspace"));
    EXPECT_EQ(dialogs->calls.back().file.filter, QString("Tarnwix Dir Info (*.tws)|*.tws"));
}

TEST_F(WorkspaceCommandsTest, OpenFillsTheFileTreeAndTheStructureView) {
    openWorkspace(writeFixtureWorkspace());
    ASSERT_TRUE(main->workspace().WrkspcOpen());
    EXPECT_EQ(treeOutline(test_support::Code1(*main)),
              QStringList({"Game", "  g_main.c", "  g_combat.c", "CGame", "  cg_main.c",
                           "  cg_draw.c", "Headers", "  q_shared.h", "  bg_public.h", "main.c",
                           "UI", "  ui_main.c", "  tool.c", "Resources", "  tarnwix.rc"}));
    QTreeWidgetItem* file = test_support::Code1(*main)->topLevelItem(0)->child(0);
    EXPECT_EQ(file->data(0, workspace::kNodeKeyRole).toString(), fixture("game/g_main.c"));
    EXPECT_EQ(file->data(0, workspace::kNodeImageRole).toInt(), 5);
    EXPECT_EQ(
        test_support::Code1(*main)->topLevelItem(0)->data(0, workspace::kNodeImageRole).toInt(), 1);
    EXPECT_EQ(
        treeOutline(test_support::List1(*main)),
        QStringList({"Game", "  level_locals_t", "  damageRecord_t", "CGame", "  cg_t", "Headers",
                     "  cvar_t", "  playerState_t", "  gitem_t", "UI", "  cursor", "player_t"}));

    trigger("mnuFileCW");
    EXPECT_FALSE(main->workspace().WrkspcOpen());
    EXPECT_EQ(test_support::Code1(*main)->topLevelItemCount(), 0);
    EXPECT_EQ(test_support::List1(*main)->topLevelItemCount(), 0);
    EXPECT_EQ(model().GameCount(), 0);
}

TEST_F(WorkspaceCommandsTest, AWorkspaceThatCannotBeReadSaysWhy) {
    const QString fifo = dir.filePath("pipe.tws");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    openWorkspace(fifo);
    EXPECT_FALSE(main->workspace().WrkspcOpen());
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString text = dialogs->messages().first().text;
    EXPECT_TRUE(text.startsWith("Unable to open the workspace " + fifo) &&
                text.contains("pipe (FIFO)"))
        << text.toStdString();
}

TEST_F(WorkspaceCommandsTest, BrokenWorkspaceOpensNothing) {
    const QString file = dir.filePath("twice.tws");
    writeBytes(file, "GAME=" + fixture("game/g_main.c").toUtf8() +
                         "\r\nCAME=" + fixture("game/g_main.c").toUtf8() + "\r\n\r\n");
    openWorkspace(file);
    EXPECT_FALSE(main->workspace().WrkspcOpen());
    EXPECT_EQ(test_support::Code1(*main)->topLevelItemCount(), 0);
    EXPECT_EQ(test_support::List1(*main)->topLevelItemCount(), 0);
    EXPECT_EQ(model().GameCount(), 0);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(WorkspaceCommandsTest, AddFilesWithoutWorkspaceShowsNoDialog) {
    trigger("mnuFileInsert");
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

// Picked together through the filter of every kind, each kind of file goes
// where a pick of that kind alone would put it.
TEST_F(WorkspaceCommandsTest, AMixedPickPutsEachKindInItsGroup) {
    const QString file = newWorkspace();
    addFiles(
        {"/mod/game/g_main.c", "/mod/game/g_local.h", "/mod/game/g_cmds.c", "/mod/game/game.rc"});
    EXPECT_EQ(readBytes(file), QByteArray("GAME=/mod/game/g_main.c\r\nGAME=/mod/game/g_cmds.c\r\n"
                                          "HEAD=/mod/game/g_local.h\r\nRESC=/mod/game/game.rc\r\n"
                                          "\r\n"));
}

TEST_F(WorkspaceCommandsTest, AddFilesAppendsOneEntryPerFileInSelectionOrder) {
    const QString file = newWorkspace();
    addFiles({"/mod/CGame/cg_main.c", "/mod/CGame/my draw.c", "/mod/CGame/cg_view.c"});
    const ScriptedDialogs::Call& call = dialogs->calls.back();
    EXPECT_EQ(call.file.title, QString("Add Files"));
    // One filter with every kind first, then the kinds one by one.
    EXPECT_EQ(call.file.filter,
              QString("Module Files (*.c, *.cpp, *.h, *.rc)|*.c;*.cpp;*.h;*.rc|"
                      "C Files (*.c, *.cpp)|*.c;*.cpp|H Files (*.h)|*.h|RC Files (*.rc)|*.rc"));
    EXPECT_TRUE(call.file.multiSelect);
    // Paths stay as picked on a file system where letter case counts.
    EXPECT_EQ(readBytes(file),
              QByteArray("CAME=/mod/CGame/cg_main.c\r\nCAME=/mod/CGame/my draw.c\r\n"
                         "CAME=/mod/CGame/cg_view.c\r\n\r\n"));
    EXPECT_EQ(treeOutline(test_support::Code1(*main)),
              QStringList({"CGame", "  cg_main.c", "  my draw.c", "  cg_view.c"}));

    addFiles({"/mod/game/g_main.c"});
    addFiles({"/mod/src/main.c"});
    addFiles({"/mod/win32/app.rc"});
    EXPECT_EQ(treeOutline(test_support::Code1(*main)),
              QStringList({"CGame", "  cg_main.c", "  my draw.c", "  cg_view.c", "Game",
                           "  g_main.c", "main.c", "Resources", "  app.rc"}));
    EXPECT_EQ(model().GameFiles().paths(), QStringList({"/mod/game/g_main.c"}));
    EXPECT_EQ(model().SourceFiles().paths(), QStringList({"/mod/src/main.c"}));
    // The structure view waits for the next Open Workspace.
    EXPECT_EQ(test_support::List1(*main)->topLevelItemCount(), 0);

    workspace::Workspace reread;
    ASSERT_TRUE(reread.LoadWorkspace(file));
    EXPECT_EQ(reread.fileTreeNodes(), model().fileTreeNodes());
}

TEST_F(WorkspaceCommandsTest, AddFilesStopsAtTheFirstFileAlreadyListed) {
    const QString file = newWorkspace();
    addFiles({"/mod/game/g_main.c"});
    const QByteArray before = readBytes(file);
    addFiles({"/mod/game/g_main.c"});
    EXPECT_EQ(readBytes(file), before);
    addFiles({"/mod/game/a.c", "/mod/game/g_main.c", "/mod/game/b.c"});
    EXPECT_EQ(readBytes(file), QByteArray("GAME=/mod/game/g_main.c\r\nGAME=/mod/game/a.c\r\n\r\n"));
    EXPECT_EQ(treeOutline(test_support::Code1(*main)),
              QStringList({"Game", "  g_main.c", "  a.c"}));
}

// Through a loop of links or a link to "/", one file has endless paths: it
// goes in once, and the others picked with it still go in.
TEST_F(WorkspaceCommandsTest, AddFilesTakesAFileReachedThroughLinksOnce) {
    const QString file = newWorkspace();
    QDir(dir.path()).mkpath("game");
    const QString main = dir.filePath("game/g_main.c");
    const QString other = dir.filePath("game/g_other.c");
    writeBytes(main, "int a;\n");
    writeBytes(other, "int b;\n");
    QFile::link(dir.filePath("game"), dir.filePath("game/loop"));
    QFile::link("/", dir.filePath("game/root"));
    addFiles({main});
    addFiles({dir.filePath("game/loop/loop/g_main.c"), dir.filePath("game/root") + main, other,
              dir.filePath("game/loop/g_other.c")});
    EXPECT_EQ(readBytes(file), "GAME=" + main.toUtf8() + "\r\nGAME=" + other.toUtf8() + "\r\n\r\n");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().text.contains(dir.filePath("game/loop/g_other.c")));
}

TEST_F(WorkspaceCommandsTest, AddFilesStopsAtAFullGroup) {
    QByteArray text;
    for (int i = 0; i < 50; ++i)
        text += "USER=/mod/ui/f" + QByteArray::number(i) + ".c\r\n";
    const QString file = dir.filePath("full.tws");
    writeBytes(file, text + "\r\n");
    openWorkspace(file);
    ASSERT_EQ(model().UiCount(), 50);
    addFiles({"/mod/ui/last.c", "/mod/ui/one-too-many.c"});
    EXPECT_EQ(model().UiCount(), 51);
    EXPECT_EQ(readBytes(file), text + "USER=/mod/ui/last.c\r\n\r\n");
    EXPECT_FALSE(model().contains("/mod/ui/one-too-many.c"));
}

TEST_F(WorkspaceCommandsTest, FileTreeDoubleClickHandsOverFilesOnly) {
    openWorkspace(writeFixtureWorkspace());
    QTreeWidget* tree = test_support::Code1(*main);
    QTreeWidgetItem* resources = findNode(tree, "R");
    ASSERT_NE(resources, nullptr);
    doubleClick(tree, resources);
    EXPECT_TRUE(main->PendingOpenPath.isEmpty());

    doubleClick(tree, resources->child(0));
    EXPECT_EQ(main->PendingOpenPath, fixture("win32/tarnwix.rc"));
    main->PendingOpenPath.clear();
    doubleClick(tree, findNode(tree, fixture("src/main.c")));
    EXPECT_EQ(main->PendingOpenPath, fixture("src/main.c"));

    // Nothing selected: nothing happens.
    main->PendingOpenPath.clear();
    tree->setCurrentItem(nullptr);
    main->workspace().Code1_DblClick();
    EXPECT_TRUE(main->PendingOpenPath.isEmpty());
}

TEST_F(WorkspaceCommandsTest, StructureDoubleClickHandsOverPathAndCaret) {
    openWorkspace(writeFixtureWorkspace());
    QTreeWidget* view = test_support::List1(*main);
    main->findChild<QTabBar*>()->setCurrentIndex(1);
    ASSERT_TRUE(view->isVisible());

    doubleClick(view, findNode(view, "H"));
    EXPECT_TRUE(main->PendingOpenPath.isEmpty());
    EXPECT_EQ(main->PendingCaretPos, 0);

    // The fixture folder's name holds a hyphen; the key splits at the last one.
    const QString key = fixture("game/g_combat.c") + "-72";
    doubleClick(view, findNode(view, key));
    EXPECT_EQ(main->PendingOpenPath, fixture("game/g_combat.c"));
    EXPECT_EQ(main->PendingCaretPos, 72);
}

// A structure far down its file opens with its line a third down the view
// and the keyboard in the document, also when the file is open already.
TEST_F(WorkspaceCommandsTest, AStructureOpensWithItsLineAThirdDown) {
    QByteArray text = test_support::numberedLines(249);
    text += "typedef struct {\n\tint health;\n} far_t;\n";
    for (int i = 0; i < 200; ++i) // the view can go on past it
        text += "int w" + QByteArray::number(i) + ";\n";
    const QString file = dir.filePath("g_far.c");
    writeBytes(file, text);
    writeBytes(dir.filePath("far.tws"), "GAME=" + file.toUtf8() + "\r\n\r\n");
    openWorkspace(dir.filePath("far.tws"));
    QTreeWidget* view = test_support::List1(*main);
    main->findChild<QTabBar*>()->setCurrentIndex(1);
    main->activateWindow();
    for (int pass = 0; pass < 2; ++pass) {
        QTreeWidgetItem* far = nullptr;
        for (QTreeWidgetItemIterator it(view); *it && !far; ++it)
            if ((*it)->text(0).contains("far_t"))
                far = *it;
        ASSERT_NE(far, nullptr) << treeOutline(view).join('\n').toStdString();
        doubleClick(view, far);
        main->Timer1_Timer(); // the hand-over, as the status timer makes it
        frmDocument* document = main->documents().activeDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(test_support::waitForPass(*document));
        editor::RichTextBox* box = document->code->RTFBox();
        EXPECT_EQ(document->code->CurrentLine(), 250) << pass;
        const int rows = box->viewport()->height() / box->fontMetrics().lineSpacing();
        const int row = 249 - box->firstVisibleLine();
        EXPECT_GE(row, rows / 4) << pass;
        EXPECT_LE(row, rows / 2) << pass;
        EXPECT_TRUE(test_support::waitUntil([&] { return box->hasFocus(); })) << pass;
        document->code->setSelStart(0);
    }
    EXPECT_EQ(main->documents().openDocuments().size(), 1);
}
