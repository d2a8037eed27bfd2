#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace workspace;

TEST(WorkspaceModel, TreeNodesFollowTheOrderOfAdding) {
    Workspace ws;
    const std::pair<WorkspaceGroup, QString> entries[] = {
        {WorkspaceGroup::Source, "/m/src/main.c"},
        {WorkspaceGroup::Game, "/m/game/g_main.c"},
        {WorkspaceGroup::Resource, "c:\\m\\win32\\app.rc"},
        {WorkspaceGroup::Game, "/m/game/g_combat.c"},
        {WorkspaceGroup::Source, "/m/src/util.c"},
    };
    for (const auto& [group, path] : entries)
        ASSERT_EQ(ws.addEntry(group, path), Workspace::AddResult::Added);
    const std::vector<TreeNode> expected = {
        {"/m/src/main.c", "", "main.c", FileImage},
        {"G", "", "Game", GroupImage},
        {"/m/game/g_main.c", "G", "g_main.c", FileImage},
        {"R", "", "Resources", GroupImage},
        {"c:\\m\\win32\\app.rc", "R", "app.rc", FileImage},
        {"/m/game/g_combat.c", "G", "g_combat.c", FileImage},
        {"/m/src/util.c", "", "util.c", FileImage},
    };
    EXPECT_EQ(ws.fileTreeNodes(), expected);
    EXPECT_EQ(ws.GameCount(), 2);
    EXPECT_EQ(ws.SourceCount(), 2);
}

TEST(WorkspaceModel, PathIsListedOnceInTheWholeWorkspace) {
    Workspace ws;
    ASSERT_EQ(ws.addEntry(WorkspaceGroup::Game, "/m/game/a.c"), Workspace::AddResult::Added);
    EXPECT_EQ(ws.addEntry(WorkspaceGroup::Game, "/m/game/a.c"),
              Workspace::AddResult::AlreadyListed);
    EXPECT_EQ(ws.addEntry(WorkspaceGroup::Header, "/m/game/a.c"),
              Workspace::AddResult::AlreadyListed);
    // Letter case makes another file on a case-sensitive file system.
    EXPECT_EQ(ws.addEntry(WorkspaceGroup::Game, "/m/game/A.c"), Workspace::AddResult::Added);
    EXPECT_EQ(ws.GameCount(), 2);
    EXPECT_EQ(ws.HeaderCount(), 0);
}

TEST(WorkspaceModel, CloseEmptiesEverything) {
    Workspace ws;
    for (WorkspaceGroup group : {WorkspaceGroup::Game, WorkspaceGroup::Ui, WorkspaceGroup::Source})
        ws.addEntry(group, "/m/" + QString::number(int(group)) + ".c");
    ws.CloseWorkspace();
    EXPECT_FALSE(ws.WrkspcOpen());
    EXPECT_TRUE(ws.fileTreeNodes().empty());
    for (const WorkspaceGroupInfo& info : workspaceGroups()) {
        EXPECT_EQ(ws.files(info.group).count(), 0);
        EXPECT_EQ(ws.files(info.group)[0], QString());
    }
    EXPECT_FALSE(ws.contains("/m/0.c"));
    EXPECT_EQ(ws.addEntry(WorkspaceGroup::Game, "/m/0.c"), Workspace::AddResult::Added);
}

TEST(WorkspaceModel, GroupTable) {
    struct Case {
        const char* line;
        std::optional<WorkspaceGroup> group;
    } cases[] = {
        {"GAME=x", WorkspaceGroup::Game},
        {"CAME=x", WorkspaceGroup::Cgame},
        {"USER=x", WorkspaceGroup::Ui},
        {"HEAD=x", WorkspaceGroup::Header},
        {"RESC=x", WorkspaceGroup::Resource},
        {"SOUR=x", WorkspaceGroup::Source},
        {"Game=x", std::nullopt},
        {"GAME", std::nullopt},
        {" GAME=x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupOfLine(c.line), c.group) << c.line;
    for (const char* key : {"G", "C", "U", "H", "R"})
        EXPECT_TRUE(isGroupNodeKey(key)) << key;
    for (const char* key : {"", "S", "g", "/m/G"})
        EXPECT_FALSE(isGroupNodeKey(key)) << key;
    EXPECT_EQ(groupInfo(WorkspaceGroup::Header).capacity, 61);
    EXPECT_EQ(groupInfo(WorkspaceGroup::Cgame).treeText, QString("CGame"));
}
