// The workspace commands on stand-in views and host, without the main window.
#include "platform/ScriptedDialogs.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"
#include "workspace/StructureView.h"
#include "workspace/WorkspaceCommands.h"
#include "workspace/WorkspaceGroup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString fixture(const char* relative) {
    return QStringLiteral(TARNWIX_FIXTURES_DIR "/minimod-ws/") + QLatin1String(relative);
}

class WorkspaceCommandsHost : public ::testing::Test {
protected:
    QString writeWorkspace(const QByteArray& lines) {
        const QString file = dir.filePath("mod.tws");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines + "\r\n");
        return file;
    }
    void open(const QString& file) {
        dialogs->answerOpen({file});
        commands.mnuFileOW_Click();
    }
    static QStringList keysOf(const std::vector<workspace::TreeNode>& nodes) {
        QStringList keys;
        for (const workspace::TreeNode& node : nodes)
            keys << node.key;
        return keys;
    }

    test_support::ScopedScriptedDialogs dialogs;
    test_support::FakeWorkspaceHost host;
    test_support::RecordingNodeView fileTree;
    test_support::RecordingNodeView structures;
    WorkspaceCommands commands{host, fileTree, structures};
    QTemporaryDir dir;
};

} // namespace

TEST_F(WorkspaceCommandsHost, OpenShowsTheModelInBothViewsAndCloseEmptiesThem) {
    open(writeWorkspace("GAME=" + fixture("game/g_main.c").toUtf8() +
                        "\r\nHEAD=" + fixture("include/q_shared.h").toUtf8()));
    ASSERT_TRUE(commands.WrkspcOpen());
    EXPECT_EQ(fileTree.keys(), keysOf(commands.model().fileTreeNodes()));
    EXPECT_TRUE(fileTree.keys().contains(fixture("game/g_main.c")));
    EXPECT_EQ(structures.keys(), keysOf(workspace::structureViewNodes(commands.model())));
    EXPECT_EQ(dialogs->calls.first().title, QString("Open Workspace"));

    commands.mnuFileCW_Click();
    EXPECT_FALSE(commands.WrkspcOpen());
    EXPECT_TRUE(fileTree.nodes.empty());
    EXPECT_TRUE(structures.nodes.empty());
}

TEST_F(WorkspaceCommandsHost, AddedFilesReachTheTreeOnceEach) {
    open(writeWorkspace("GAME=" + fixture("game/g_main.c").toUtf8()));
    const size_t before = fileTree.nodes.size();
    dialogs->answerOpen({fixture("game/g_combat.c")});
    commands.mnuFileInsert_Click();
    EXPECT_EQ(fileTree.keys(), keysOf(commands.model().fileTreeNodes()));
    EXPECT_EQ(fileTree.nodes.size(), before + 1);
    EXPECT_EQ(fileTree.keys().count(fixture("game/g_combat.c")), 1);
}

TEST_F(WorkspaceCommandsHost, DoubleClicksHandTheFileToTheHost) {
    open(writeWorkspace("GAME=" + fixture("game/g_main.c").toUtf8()));

    fileTree.current = workspace::workspaceGroups().front().treeKey;
    commands.Code1_DblClick();
    EXPECT_TRUE(host.openedPath.isEmpty()) << "a group node opens nothing";

    fileTree.current = fixture("game/g_main.c");
    commands.Code1_DblClick();
    EXPECT_EQ(host.openedPath, fixture("game/g_main.c"));
    EXPECT_EQ(host.openedCaretPos, 0);

    structures.current = workspace::structureKey(fixture("game/g_combat.c"), 42);
    commands.List1_DblClick();
    EXPECT_EQ(host.openedPath, fixture("game/g_combat.c"));
    EXPECT_EQ(host.openedCaretPos, 42);
}
