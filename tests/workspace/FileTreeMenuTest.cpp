// Remove from Workspace and Move to, from the file tree's context menu and
// its Delete key, in the real main window.
#include "WorkspaceWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

class FileTreeMenuTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        workspaceFile = dir.filePath("mod.tws");
        writeBytes(workspaceFile, "GAME=" + fixture("game/g_main.c").toUtf8() +
                                      "\r\nCAME=" + fixture("cgame/cg_main.c").toUtf8() +
                                      "\r\nCAME=" + fixture("cgame/cg_draw.c").toUtf8() +
                                      "\r\nUSER=" + fixture("ui/ui_main.c").toUtf8() + "\r\n\r\n");
        openWorkspace(workspaceFile);
        ASSERT_TRUE(model().WrkspcOpen());
    }
    QTreeWidgetItem* node(const QString& text) const {
        const QList<QTreeWidgetItem*> found =
            tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QTreeWidget* tree() const { return test_support::Code1(*main); }
    // Right-clicks the node as the user does; the menu it shows, if any.
    QMenu* contextMenu(QTreeWidgetItem* item) {
        tree()->scrollToItem(item);
        const QPoint at = tree()->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree()->viewport(), &event);
        for (QMenu* menu : tree()->findChildren<QMenu*>("mnuFileTree"))
            if (menu->isVisible())
                return menu;
        return nullptr;
    }
    static QStringList captions(const QMenu* menu) {
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts << a->text();
        return texts;
    }
    static QAction* action(const QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }

    QString workspaceFile;
};

} // namespace

TEST_F(FileTreeMenuTest, MoveToAnotherGroupRewritesTheKeyInPlace) {
    QMenu* menu = contextMenu(node("ui_main.c"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(captions(menu), (QStringList{"Remove from Workspace", "Move to"}));
    QMenu* moveTo = action(menu, "Move to")->menu();
    ASSERT_NE(moveTo, nullptr);
    EXPECT_EQ(captions(moveTo),
              (QStringList{"Game", "CGame", "Headers", "Resources", "Other Sources"}));
    action(moveTo, "CGame")->trigger();
    menu->close();

    EXPECT_EQ(readBytes(workspaceFile), "GAME=" + fixture("game/g_main.c").toUtf8() +
                                            "\r\nCAME=" + fixture("cgame/cg_main.c").toUtf8() +
                                            "\r\nCAME=" + fixture("cgame/cg_draw.c").toUtf8() +
                                            "\r\nCAME=" + fixture("ui/ui_main.c").toUtf8() +
                                            "\r\n\r\n");
    EXPECT_EQ(treeOutline(tree()), (QStringList{"Game", "  g_main.c", "CGame", "  cg_main.c",
                                                "  cg_draw.c", "  ui_main.c"}));
    EXPECT_EQ(model().CgameCount(), 3);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(FileTreeMenuTest, RemoveAndDeleteTakeFilesOutAndAnEmptiedGroupGoes) {
    QMenu* menu = contextMenu(node("cg_draw.c"));
    ASSERT_NE(menu, nullptr);
    action(menu, "Remove from Workspace")->trigger();
    menu->close();
    EXPECT_EQ(treeOutline(tree()),
              (QStringList{"Game", "  g_main.c", "CGame", "  cg_main.c", "UI", "  ui_main.c"}));

    tree()->setCurrentItem(node("ui_main.c"));
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_EQ(treeOutline(tree()), (QStringList{"Game", "  g_main.c", "CGame", "  cg_main.c"}));
    EXPECT_EQ(readBytes(workspaceFile), "GAME=" + fixture("game/g_main.c").toUtf8() + "\r\nCAME=" +
                                            fixture("cgame/cg_main.c").toUtf8() + "\r\n\r\n");

    // A group node has neither the menu nor the key.
    EXPECT_EQ(contextMenu(node("CGame")), nullptr);
    tree()->setCurrentItem(node("CGame"));
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_EQ(model().CgameCount(), 1);
}

TEST_F(FileTreeMenuTest, AWorkspaceFileThatCannotBeWrittenIsToldAndNothingChanges) {
    ASSERT_TRUE(QFile::remove(workspaceFile));
    ASSERT_TRUE(QDir().mkdir(workspaceFile)); // a folder where the file was
    tree()->setCurrentItem(node("cg_draw.c"));
    QTest::keyClick(tree(), Qt::Key_Delete);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().text.startsWith("The workspace file " + workspaceFile +
                                                            " could not be written: "));
    EXPECT_NE(node("cg_draw.c"), nullptr);
    EXPECT_EQ(model().CgameCount(), 2);
}

TEST_F(FileTreeMenuTest, AddFilesNamesWhatTheWorkspaceCannotHoldAndAddsTheRest) {
    const QString folder = fixture("game");
    const QString broken = folder + "/two\nlines.c";
    dialogs->answerOpen({folder + "/g_combat.c", broken, fixture("game/bg_lib.c")});
    trigger("mnuFileInsert");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages().first().text,
              "The workspace file cannot hold the name of:\n" + broken);
    EXPECT_TRUE(model().contains(folder + "/g_combat.c"));
    EXPECT_TRUE(model().contains(fixture("game/bg_lib.c")));
    EXPECT_FALSE(model().contains(broken));
    EXPECT_FALSE(readBytes(workspaceFile).contains("two"));
}
