#include "mainwindow/cSplitDDC.h"
#include "support/MainWindowHarness.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
const int kBorders[4] = {32, 0, 32, 20};
const QRect kLimit(100, 50, 600, 400); // right edge 700, bottom edge 450
} // namespace

TEST(Splitter, BarFollowsTheCursorWithinTheBorders) {
    struct Case {
        QPoint cursor;
        int left, right; // inclusive-exclusive screen edges of the bar
    } cases[] = {
        {{300, 200}, 298, 302},                         // inside: centred on the cursor
        {{132, 200}, 130, 134},                         // exactly at the low limit
        {{131, 200}, 130, 135},                         // left of it: pinned to the limit
        {{0, 200}, 130, 135},   {{667, 200}, 665, 669}, // just inside the high limit
        {{668, 200}, 666, 671},                         // at it: pinned
        {{900, 200}, 666, 671},
    };
    for (const Case& c : cases) {
        const QRect bar = cSplitDDC::barRectangle(kLimit, kBorders, cSplitDDC::Vertical, c.cursor);
        EXPECT_EQ(bar.left(), c.left) << c.cursor.x();
        EXPECT_EQ(bar.left() + bar.width(), c.right) << c.cursor.x();
        EXPECT_EQ(bar.top(), 50);
        EXPECT_EQ(bar.top() + bar.height(), 430); // stops at the bottom border
    }
    const QRect horizontal =
        cSplitDDC::barRectangle(kLimit, kBorders, cSplitDDC::Horizontal, QPoint(300, 10));
    EXPECT_EQ(horizontal.top(), 48);
    EXPECT_EQ(horizontal.left(), 132);
}

TEST(Splitter, ReleaseClampsTheCursor) {
    struct Case {
        QPoint cursor, clamped;
    } cases[] = {
        {{0, 0}, {132, 50}},
        {{300, 200}, {300, 200}},
        {{2000, 2000}, {668, 430}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cSplitDDC::clampCursor(kLimit, kBorders, c.cursor), c.clamped);
}

TEST(Splitter, PropertiesAndStates) {
    cSplitDDC s;
    EXPECT_EQ(s.Border(1), 64);
    EXPECT_EQ(s.Border(2), 0);
    EXPECT_THROW(s.Border(5), std::out_of_range);
    EXPECT_THROW(s.setBorder(0, 1), std::out_of_range);
    QWidget bar;
    s.setSplitObject(&bar);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeHorCursor);
    s.setOrientation(cSplitDDC::Horizontal);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(s.Border(2), 64);
    EXPECT_EQ(s.Border(1), 0);
    // Without a drag nothing is drawn and nothing moves.
    s.SplitterFormMouseMove(QPoint(10, 10));
    EXPECT_TRUE(s.drawnRectangle().isNull());
    const QPoint before = bar.pos();
    EXPECT_FALSE(s.SplitterFormMouseUp(QPoint(10, 10)));
    EXPECT_EQ(bar.pos(), before);
}

TEST(Splitter, DragWidensTheLeftPaneOnRelease) {
    test_support::LoadedMainWindow main;
    main->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->size() == QSize(1000, 700); }));
    QWidget* bar = main->findChild<QWidget*>("picVert");
    QWidget* pane = main->findChild<QWidget*>("Picture1");
    const int widthBefore = pane->width();
    const QPoint start(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(bar, start + QPoint(120, 0));
    // Nothing moves while dragging; a band shows the landing place.
    EXPECT_EQ(pane->width(), widthBefore);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, start + QPoint(120, 0));
    EXPECT_NEAR(pane->width(), widthBefore + 120, 3);
    EXPECT_EQ(bar->x() + bar->width(), pane->width());
    EXPECT_NEAR(test_support::Code1(*main)->width(), pane->width() - 16, 2);

    // Far to the left the bar stops 30 pixels inside the window.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(-bar->x() - 500, start.y()));
    EXPECT_EQ(bar->mapTo(main.get(), QPoint(0, 0)).x(), 30);
}
