#include "mainwindow/OutputList.h"
#include "mainwindow/OutputLines.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using modbuild::LineStyle;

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
        const QRect last = list.visualRect(list.model()->index(list.model()->rowCount() - 1, 0));
        return !last.isEmpty() && list.viewport()->rect().contains(last);
    }
    QColor colour(int line) const {
        return list.model()->index(line, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    }
    QString text(int line) const { return list.model()->index(line, 0).data().toString(); }

    QListView list;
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

TEST_F(Pane, LinesTakeTheirStylesAndTheResultShowsUntilTakenAway) {
    pane.appendLine("ok");
    pane.appendFailedLine("bad.c:1: illegal expression");
    pane.appendStyledLine("bad.c:2: warning: x", LineStyle::Warning);
    pane.appendStyledLine("Running your qagame.qvm", LineStyle::Good);
    EXPECT_EQ(pane.lineCount(), 4) << "appended lines count at once";
    pane.setLineStyle(0, LineStyle::Failed); // its step failed after all
    QCoreApplication::processEvents();       // the view's next turn
    EXPECT_EQ(colour(0), QColor(Qt::red));
    EXPECT_EQ(colour(1), QColor(Qt::red));
    EXPECT_EQ(colour(2), OutputLines::colourOf(LineStyle::Warning));
    EXPECT_NE(colour(2), QColor(Qt::red));
    EXPECT_EQ(colour(3), OutputLines::colourOf(LineStyle::Good));
    pane.insertLine(1, "(a note)");
    pane.setLineText(1, "(the note)");
    pane.removeLines(2, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.lineCount(), 3);
    EXPECT_EQ(text(1), "(the note)");
    EXPECT_EQ(text(2), "Running your qagame.qvm");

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

// A line too wide for the pane shows its ends and, as a tooltip, all of it;
// a short one has no tooltip.
TEST_F(Pane, ALongLineIsShortenedInTheMiddleWithAllOfItAsItsTooltip) {
    const QString longLine = "/opt/ioq3/q3lcc -DQ3_VM -S -Wf-target=bytecode -Wf-g -I/m/cgame "
                             "-I/m/game -I/m/ui /home/someone/mods/mymod/code/cgame/cg_main.c";
    pane.appendLine("short");
    pane.appendLine(longLine);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
    EXPECT_LE(list.visualRect(list.model()->index(1, 0)).right(), list.viewport()->width());

    const auto tooltipAt = [&](int line) {
        const QPoint at = list.visualRect(list.model()->index(line, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(0), "");
    const QString tip = tooltipAt(1);
    EXPECT_TRUE(tip.contains("cg_main.c")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("-DQ3_VM"));
}
