#include "mainwindow/OutputList.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Pane : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(300, 100);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    void appendLines(int count) {
        for (int i = 0; i < count; ++i)
            pane.appendLine(QString("line %1").arg(i));
    }
    bool lastLineInView() const {
        const QRect last = list.visualItemRect(list.item(list.count() - 1));
        return !last.isEmpty() && list.viewport()->rect().contains(last);
    }

    QListWidget list;
    QStatusBar statusBar;
    OutputList pane{list, statusBar};
};

} // namespace

TEST_F(Pane, FollowsTheEndUnlessTheUserScrolledAway) {
    appendLines(200);
    EXPECT_TRUE(test_support::waitUntil([&] { return lastLineInView(); }));

    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(list.verticalScrollBar()->value(), 0);
    appendLines(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.verticalScrollBar()->value(), 0) << "the user's place is kept";

    // Back at the end, it follows again; a new build starts at the end.
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    appendLines(50);
    EXPECT_TRUE(test_support::waitUntil([&] { return lastLineInView(); }));
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    pane.clear();
    appendLines(200);
    EXPECT_TRUE(test_support::waitUntil([&] { return lastLineInView(); }));
}

TEST_F(Pane, FailedLinesAreRedAndTheResultShowsUntilTakenAway) {
    pane.appendLine("ok");
    pane.appendFailedLine("bad.c:1: illegal expression");
    EXPECT_NE(list.item(0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(list.item(1)->foreground().color(), QColor(Qt::red));

    auto* result = statusBar.findChild<QLabel*>("lblBuildResult");
    ASSERT_NE(result, nullptr);
    statusBar.show();
    EXPECT_FALSE(result->isVisible());
    pane.showBuildResult("Build failed", true);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->text(), "Build failed");
    pane.showBuildResult(QString(), false);
    EXPECT_FALSE(result->isVisible());

    pane.setCurrentLine(1);
    EXPECT_EQ(pane.currentLine(), 1);
    pane.clear();
    EXPECT_EQ(pane.currentLine(), -1);
}
