// Taking entries out of a workspace and moving them between groups: the
// model, its file tree and the workspace file byte for byte.
#include "workspace/Workspace.h"
#include "workspace/WorkspaceFile.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace workspace;

namespace {

QByteArray golden(const char* name) {
    QFile file(QStringLiteral(TARNWIX_SOURCE_DIR "/tests/workspace/golden/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class Entries : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(golden("entries.tws"));
        file.close();
        ASSERT_TRUE(ws.LoadWorkspace(path));
    }
    // The tree as "parent/text" in node order.
    QStringList tree() const {
        QStringList shown;
        for (const TreeNode& node : ws.fileTreeNodes())
            shown << node.parentKey + '/' + node.text;
        return shown;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("mod.tws");
    Workspace ws;
    QString error;
};

} // namespace

TEST_F(Entries, RemovedAndMovedEntriesRewriteTheFileAndTheTree) {
    EXPECT_EQ(ws.RemoveWorkspaceEntry("/m/cgame/cg_newdraw.c", &error),
              Workspace::ChangeResult::Changed);
    EXPECT_EQ(bytesOf(path), golden("entries-removed.tws"));
    EXPECT_EQ(ws.CgameFiles().paths(), QStringList{"/m/cgame/cg_main.c"});
    EXPECT_FALSE(ws.contains("/m/cgame/cg_newdraw.c"));

    // The one ui file goes to cgame: its line keeps its place, the UI group goes.
    EXPECT_EQ(ws.MoveWorkspaceEntry("/m/ui/ui_main.c", WorkspaceGroup::Cgame, &error),
              Workspace::ChangeResult::Changed);
    EXPECT_EQ(bytesOf(path), golden("entries-moved.tws"));
    EXPECT_EQ(ws.CgameFiles().paths(), (QStringList{"/m/cgame/cg_main.c", "/m/ui/ui_main.c"}));
    EXPECT_EQ(ws.UiCount(), 0);
    EXPECT_EQ(ws.groupOf("/m/ui/ui_main.c"), WorkspaceGroup::Cgame);
    EXPECT_EQ(tree(), (QStringList{"/Game", "G/g_main.c", "/CGame", "C/cg_main.c", "G/g_combat.c",
                                   "C/ui_main.c", "/tool.c", "/Headers", "H/q_shared.h"}));

    // What the file now says, a load gives again.
    Workspace reloaded;
    ASSERT_TRUE(reloaded.LoadWorkspace(path));
    EXPECT_EQ(reloaded.fileTreeNodes(), ws.fileTreeNodes());

    // A top-level source into a group and back; the last header out.
    ASSERT_EQ(ws.MoveWorkspaceEntry("/m/src/tool.c", WorkspaceGroup::Game, &error),
              Workspace::ChangeResult::Changed);
    EXPECT_EQ(ws.GameFiles().paths(),
              (QStringList{"/m/game/g_main.c", "/m/game/g_combat.c", "/m/src/tool.c"}));
    ASSERT_EQ(ws.MoveWorkspaceEntry("/m/src/tool.c", WorkspaceGroup::Source, &error),
              Workspace::ChangeResult::Changed);
    ASSERT_EQ(ws.RemoveWorkspaceEntry("/m/game/q_shared.h", &error),
              Workspace::ChangeResult::Changed);
    EXPECT_FALSE(tree().contains("/Headers"));
    EXPECT_EQ(bytesOf(path), "GAME=/m/game/g_main.c\r\nCAME=/m/cgame/cg_main.c\r\n"
                             "GAME=/m/game/g_combat.c\r\nCAME=/m/ui/ui_main.c\r\n"
                             "SOUR=/m/src/tool.c\r\n\r\n");
}

TEST_F(Entries, ChangesThatCannotBeMadeChangeNothing) {
    EXPECT_EQ(ws.RemoveWorkspaceEntry("/m/not/listed.c", &error),
              Workspace::ChangeResult::NotListed);
    EXPECT_EQ(ws.RemoveWorkspaceEntry("G", &error), Workspace::ChangeResult::NotListed)
        << "a group node is no entry";

    // A full group takes no more.
    QByteArray full;
    for (int i = 0; i < 51; ++i)
        full += "USER=/m/ui/f" + QByteArray::number(i) + ".c\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(golden("entries.tws").replace("USER=/m/ui/ui_main.c\r\n", full));
    file.close();
    ASSERT_TRUE(ws.LoadWorkspace(path));
    const QByteArray before = bytesOf(path);
    EXPECT_EQ(ws.MoveWorkspaceEntry("/m/game/g_main.c", WorkspaceGroup::Ui, &error),
              Workspace::ChangeResult::GroupFull);
    EXPECT_EQ(bytesOf(path), before);

    // A file that cannot be written keeps the model as it was.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    const auto loaded = ws.fileTreeNodes();
    EXPECT_EQ(ws.RemoveWorkspaceEntry("/m/game/g_main.c", &error),
              Workspace::ChangeResult::NotWritten);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ws.fileTreeNodes(), loaded);
    EXPECT_TRUE(ws.contains("/m/game/g_main.c"));
    EXPECT_EQ(ws.MoveWorkspaceEntry("/m/game/g_main.c", WorkspaceGroup::Cgame, &error),
              Workspace::ChangeResult::NotWritten);
    EXPECT_EQ(ws.groupOf("/m/game/g_main.c"), WorkspaceGroup::Game);
}

TEST(WorkspaceText, EditsTouchOnlyTheEntryLine) {
    const struct {
        const char* name;
        QString before;
        QString removed; // without /m/a.c
        QString moved;   // /m/a.c to HEAD=
    } cases[] = {
        {"middle", "GAME=/m/b.c\r\nGAME=/m/a.c\r\nCAME=/m/c.c\r\n\r\n",
         "GAME=/m/b.c\r\nCAME=/m/c.c\r\n\r\n", "GAME=/m/b.c\r\nHEAD=/m/a.c\r\nCAME=/m/c.c\r\n\r\n"},
        {"only entry", "GAME=/m/a.c\r\n\r\n", "\r\n", "HEAD=/m/a.c\r\n\r\n"},
        {"blanks around the path and other lines kept",
         "note\r\nGAME=  /m/a.c \r\ngame=/m/a.c\r\n\r\n", "note\r\ngame=/m/a.c\r\n\r\n",
         "note\r\nHEAD=  /m/a.c \r\ngame=/m/a.c\r\n\r\n"},
        {"LF lines", "GAME=/m/a.c\nSOUR=/m/s.c\n\n", "SOUR=/m/s.c\n\n",
         "HEAD=/m/a.c\nSOUR=/m/s.c\n\n"},
        {"last line without a break", "GAME=/m/b.c\r\nGAME=/m/a.c", "GAME=/m/b.c\r\n",
         "GAME=/m/b.c\r\nHEAD=/m/a.c"},
        {"not in the text: moved means added", "GAME=/m/b.c\r\n\r\n", "GAME=/m/b.c\r\n\r\n",
         "GAME=/m/b.c\r\nHEAD=/m/a.c\r\n\r\n"},
        {"a longer path is another entry", "GAME=/m/a.c.bak\r\n\r\n", "GAME=/m/a.c.bak\r\n\r\n",
         "GAME=/m/a.c.bak\r\nHEAD=/m/a.c\r\n\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workspaceTextWithout(c.before, "/m/a.c"), c.removed) << c.name;
        EXPECT_EQ(workspaceTextWithGroup(c.before, "/m/a.c", WorkspaceGroup::Header), c.moved)
            << c.name;
    }
}
