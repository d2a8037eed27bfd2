#include "workspace/AddFilesSelection.h"

#include "workspace/QtPrint.h"

#include <gtest/gtest.h>

using namespace workspace;

TEST(AddFilesSelection, ClassificationTable) {
    struct Case {
        QStringList picked;
        WorkspaceGroup group;
    } cases[] = {
        {{"C:\\Mod\\Game\\g_main.c"}, WorkspaceGroup::Game},
        {{"/home/u/mod/game/g_main.c"}, WorkspaceGroup::Game},
        {{"/home/u/mod/cgame/cg_main.c", "/home/u/mod/cgame/cg_draw.c"}, WorkspaceGroup::Cgame},
        {{"/home/u/mod/ui/ui_main.c"}, WorkspaceGroup::Ui},
        {{"/home/u/mod/build/tool.c"}, WorkspaceGroup::Ui},
        {{"/home/u/mod/defs.h/a.c", "/home/u/mod/defs.h/b.c"}, WorkspaceGroup::Header},
        {{"/home/u/mod/game/q_shared.h"}, WorkspaceGroup::Header},
        {{"/home/u/mod/game/app.rc"}, WorkspaceGroup::Resource},
        {{"/home/u/mod/src/main.c"}, WorkspaceGroup::Source},
        // One header among the picked names sends the whole selection to the headers.
        {{"/home/u/mod/game/g_main.c", "/home/u/mod/game/g_local.h"}, WorkspaceGroup::Header},
        // Any picked name takes part: "guide" holds "ui".
        {{"/home/u/mod/src/a.c", "/home/u/mod/src/guide.c"}, WorkspaceGroup::Ui},
        {{"/home/u/mod/engame/a.c"}, WorkspaceGroup::Source},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planAddFiles(c.picked, false).group, c.group) << c.picked.join(' ').toStdString();
}

TEST(AddFilesSelection, SelectionTextJoinsFolderAndNames) {
    EXPECT_EQ(selectionText({"/Mod/Game/G_Main.c"}), QString("/mod/game/g_main.c"));
    EXPECT_EQ(selectionText({"/Mod/CGame/A.c", "/Mod/CGame/my file.c"}),
              QString("/mod/cgame a.c my file.c"));
    EXPECT_EQ(selectionText({"/a.c", "/b.c"}), QString("/ a.c b.c"));
}

TEST(AddFilesSelection, PathsStayAsPickedUnlessCaseIsIgnored) {
    const QStringList picked = {"/Mod/CGame/CG_Main.c", "/Mod/CGame/my file.c"};
    EXPECT_EQ(planAddFiles(picked, false).files, picked);
    EXPECT_EQ(planAddFiles(picked, true).files,
              QStringList({"/mod/cgame/cg_main.c", "/mod/cgame/my file.c"}));
    EXPECT_EQ(planAddFiles(picked, true).group, WorkspaceGroup::Cgame);
}

// A pick of one kind is planned as a whole; a pick of several kinds is
// planned kind by kind, in the order the kinds first come.
TEST(AddFilesSelection, EachKindOfAMixedPickIsPlannedOnItsOwn) {
    const struct {
        QStringList picked;
        std::vector<std::pair<WorkspaceGroup, QStringList>> plans;
    } cases[] = {
        {{"/m/defs.h/a.c", "/m/defs.h/b.c"},
         {{WorkspaceGroup::Header, {"/m/defs.h/a.c", "/m/defs.h/b.c"}}}},
        {{"/m/game/g_main.c", "/m/game/g_local.h", "/m/game/g_cmds.c"},
         {{WorkspaceGroup::Game, {"/m/game/g_main.c", "/m/game/g_cmds.c"}},
          {WorkspaceGroup::Header, {"/m/game/g_local.h"}}}},
        {{"/m/win32/app.rc", "/m/src/main.c"},
         {{WorkspaceGroup::Resource, {"/m/win32/app.rc"}},
          {WorkspaceGroup::Source, {"/m/src/main.c"}}}},
    };
    for (const auto& c : cases) {
        const QList<AddFilesPlan> plans = planAddFilesByKind(c.picked, false);
        ASSERT_EQ(plans.size(), qsizetype(c.plans.size())) << c.picked.join(' ').toStdString();
        for (qsizetype i = 0; i < plans.size(); ++i) {
            EXPECT_EQ(plans[i].group, c.plans[size_t(i)].first);
            EXPECT_EQ(plans[i].files, c.plans[size_t(i)].second);
        }
    }
}
