#include "mainwindow/LeftPaneLayout.h"
#include "mainwindow/MdiArrange.h"
#include "platform/Twips.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(LeftPaneLayout, FourThousandTwipsHighPane) {
    const LeftPaneLayout l = layOutLeftPane(4000, 2952, 48, 400);
    EXPECT_EQ(l.tabStripHeight, 4000);
    EXPECT_EQ(l.pageHeight, 3200);
    EXPECT_EQ(l.dirHeight, 800);
    EXPECT_DOUBLE_EQ(l.fileHeight, 2144);
    EXPECT_EQ(l.fileTop, 400 + 800 + 50);
    EXPECT_EQ(l.treeHeight, 3200);
    EXPECT_EQ(l.splitterHeight, 4000);
    EXPECT_EQ(l.paneWidth, 3000);
    EXPECT_EQ(l.tabStripWidth, 3000);
    EXPECT_EQ(l.firstPageWidth, 2880);
    EXPECT_EQ(l.browserListWidth, 2760);
    EXPECT_EQ(l.otherPageWidth, 2760);
    EXPECT_EQ(l.treeWidth, 2760);
}

TEST(LeftPaneLayout, PaneFollowsTheWindowHeight) {
    test_support::LoadedMainWindow main;
    main->resize(900, 700);
    QWidget* pane = main->findChild<QWidget*>("Picture1");
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return main->findChild<QWidget*>("picVert")->height() == pane->height(); }));
    const double pageHeight = pane->height() * platform::twipsPerPixelY() - 800;
    EXPECT_NEAR(test_support::Code1(*main)->height(), platform::twipsToPixelsY(pageHeight), 1);
}

TEST(MdiArrange, TilesAndIcons) {
    const auto horizontal = mdi_arrange::tileHorizontal(QSize(300, 100), 3);
    ASSERT_EQ(horizontal.size(), 3);
    EXPECT_EQ(horizontal[1], QRect(0, 33, 300, 33));
    EXPECT_EQ(horizontal[2], QRect(0, 66, 300, 34));
    const auto vertical = mdi_arrange::tileVertical(QSize(300, 100), 2);
    EXPECT_EQ(vertical[1], QRect(150, 0, 150, 100));
    const auto icons = mdi_arrange::lineUpIcons(QSize(250, 400), QSize(100, 30), 3);
    EXPECT_EQ(icons[0], QRect(0, 370, 100, 30));
    EXPECT_EQ(icons[1], QRect(100, 370, 100, 30));
    EXPECT_EQ(icons[2], QRect(0, 340, 100, 30));
    EXPECT_TRUE(mdi_arrange::tileVertical(QSize(300, 100), 0).isEmpty());
}

TEST(MdiArrange, CascadeKeepsUsableSizesInsideTheArea) {
    struct Case {
        QSize area;
        int count;
        int step;
        QVector<QRect> expected;
    } cases[] = {
        // Few windows: as large as the spread allows.
        {QSize(600, 400), 2, 30, {QRect(0, 0, 570, 370), QRect(30, 30, 570, 370)}},
        // Many windows: never under two thirds; the offsets start over.
        {QSize(300, 300),
         4,
         40,
         {QRect(0, 0, 200, 200), QRect(40, 40, 200, 200), QRect(80, 80, 200, 200),
          QRect(0, 0, 200, 200)}},
        {QSize(300, 300), 1, 40, {QRect(0, 0, 300, 300)}},
        {QSize(300, 300), 0, 40, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdi_arrange::cascade(c.area, c.count, c.step), c.expected) << c.count;
}

TEST(MdiArrange, InsideAreaMovesAndShrinks) {
    const QSize area(400, 300);
    EXPECT_EQ(mdi_arrange::insideArea(QRect(350, 250, 200, 100), area), QRect(200, 200, 200, 100));
    EXPECT_EQ(mdi_arrange::insideArea(QRect(-20, -5, 500, 100), area), QRect(0, 0, 400, 100));
    EXPECT_EQ(mdi_arrange::insideArea(QRect(10, 10, 50, 50), area), QRect(10, 10, 50, 50));
}

TEST(WindowMenu, CascadeAndNewWindowsStayUsableAndInSight) {
    test_support::LoadedMainWindow main;
    main->resize(900, 700);
    QMdiArea* area = test_support::mdiArea(*main);
    for (int i = 0; i < 6; ++i)
        test_support::clickMenu(*main, "mnuFileNew");
    const QRect visible(QPoint(0, 0), area->viewport()->size());
    ASSERT_TRUE(test_support::waitUntil([&] {
        for (QMdiSubWindow* w : area->subWindowList())
            if (!visible.contains(w->geometry()))
                return false;
        return true;
    })) << "a new window opened partly outside the area";

    test_support::clickMenu(*main, "mnuWindowCascade");
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    for (QMdiSubWindow* w : windows) {
        EXPECT_TRUE(visible.contains(w->geometry())) << w->windowTitle().toStdString();
        EXPECT_GE(w->width(), visible.width() * 2 / 3) << w->windowTitle().toStdString();
        EXPECT_GE(w->height(), visible.height() * 2 / 3) << w->windowTitle().toStdString();
    }
    EXPECT_LT(windows[0]->y(), windows[1]->y()) << "each title bar shows";
}

TEST(WindowMenu, ListsTheChildWindowsWithTheActiveOneChecked) {
    test_support::LoadedMainWindow main;
    QMdiArea* area = test_support::mdiArea(*main);
    QMdiSubWindow* first = area->addSubWindow(new QWidget);
    first->setWindowTitle("Source 1");
    first->show();
    QMdiSubWindow* second = area->addSubWindow(new QWidget);
    second->setWindowTitle("/home/u/g_main.c");
    second->show();
    area->setActiveSubWindow(first);

    auto* menu = main->findChild<QMenu*>("mnuWindow");
    Q_EMIT menu->aboutToShow();
    QAction* one = main->findChild<QAction*>("mnuWindowList1");
    QAction* two = main->findChild<QAction*>("mnuWindowList2");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->text(), QString("&1 Source 1"));
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(two->isChecked());
    two->trigger();
    EXPECT_EQ(area->activeSubWindow(), second);

    test_support::clickMenu(*main, "mnuWindowTileVertical");
    EXPECT_EQ(first->geometry().top(), 0);
    EXPECT_EQ(second->geometry().top(), 0);
    EXPECT_GT(second->geometry().left(), first->geometry().left());
    test_support::clickMenu(*main, "mnuWindowTileHorizontal");
    EXPECT_EQ(first->geometry().left(), 0);
    EXPECT_GT(second->geometry().top(), first->geometry().top());
}
