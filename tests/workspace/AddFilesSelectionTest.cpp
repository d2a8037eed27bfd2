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
