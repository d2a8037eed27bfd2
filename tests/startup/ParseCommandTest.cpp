#include "support/MainWindowHarness.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {
QStringList captions(frmMain& main) {
    QStringList list;
    for (QMdiSubWindow* w : test_support::mdiArea(main)->subWindowList())
        list << w->windowTitle();
    return list;
}
} // namespace

TEST(ParseCommand, DropsTheFirstAndLastCharactersWhateverTheyAre) {
    struct Case {
        QString command;
        QStringList opened;
    } cases[] = {
        {"\"/tmp/mod/g_main.c\"", {"/tmp/mod/g_main.c"}},
        {"\"/tmp/mod/a.c\" \"/tmp/my mod/b.c\"", {"/tmp/mod/a.c", "/tmp/my mod/b.c"}},
        {"  /tmp/mod/g_main.c  ", {"tmp/mod/g_main."}},
        {"ab", {""}},
        {" a ", {}},
        {"", {}},
        {QString(QChar(0)), {}},
    };
    for (const Case& c : cases) {
        test_support::LoadedMainWindow main;
        main->hide();
        main->ParseCommand(c.command);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(captions(*main), c.opened) << c.command.toStdString();
    }
}
