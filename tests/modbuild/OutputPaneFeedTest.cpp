#include "modbuild/OutputPaneFeed.h"
#include "support/FakeHosts.h"

#include "workspace/QtPrint.h"
#include <gtest/gtest.h>

using namespace modbuild;

namespace {

ReadLine line(qint64 index, LineSeverity severity = LineSeverity::None, bool failed = false) {
    ReadLine l;
    l.index = index;
    l.text = QString("line %1").arg(index);
    l.severity = severity;
    l.inFailedStep = failed;
    if (severity == LineSeverity::Error)
        l.place = {QString("/m/f%1.c").arg(index), int(index)};
    return l;
}

} // namespace

TEST(OutputPaneFeed, KeepsTheLastLinesWithANoteOfTheRestAndMapsBothWays) {
    test_support::RecordingOutputPane pane;
    pane.appendLine("Compiling...");
    OutputPaneFeed feed(pane, 1, 10, "/m/cgame/tws.err");
    for (qint64 i = 0; i < 10; ++i)
        feed.lineRead(line(i, i == 3 ? LineSeverity::Error : LineSeverity::None));
    EXPECT_EQ(pane.lines.size(), 11) << "no note while everything fits";
    EXPECT_EQ(feed.noteLine(), -1);
    EXPECT_EQ(feed.placeAt(4).path, "/m/f3.c");

    for (qint64 i = 10; i < 25; ++i)
        feed.lineRead(line(i));
    // How many lines go at a time is left open; the expectations below are worked out from
    // leftOut().
    ASSERT_GT(feed.leftOut(), 0);
    EXPECT_LE(pane.lines.size(), 1 + 1 + 10) << "Compiling..., the note, at most ten lines";
    EXPECT_EQ(pane.lines[0], "Compiling...");
    EXPECT_EQ(pane.lines[1], QString("(%1 earlier lines left out; the whole output is in "
                                     "/m/cgame/tws.err)")
                                 .arg(feed.leftOut()));
    EXPECT_EQ(pane.lines.last(), "line 24");
    EXPECT_EQ(pane.lines[2], QString("line %1").arg(feed.leftOut()));
    EXPECT_EQ(feed.noteLine(), 1);
    EXPECT_EQ(feed.paneLineOf(3), -1) << "gone with its line";
    EXPECT_EQ(feed.paneLineOf(24), pane.lines.size() - 1);
    EXPECT_EQ(feed.outputLineAt(pane.lines.size() - 1), 24);
    EXPECT_EQ(feed.outputLineAt(1), -1);
    EXPECT_EQ(feed.endLine(), pane.lines.size());
}

TEST(OutputPaneFeed, AFailedStepColoursItsShownLinesButNotItsWarnings) {
    test_support::RecordingOutputPane pane;
    pane.appendLine("Compiling...");
    OutputPaneFeed feed(pane, 1, 4, "/m/tws.err");
    for (qint64 i = 0; i < 6; ++i)
        feed.lineRead(line(i, i == 5 ? LineSeverity::Warning : LineSeverity::None));
    feed.stepFailed(0, 6);
    QList<LineStyle> shown = pane.styles.mid(2);
    EXPECT_EQ(shown, (QList<LineStyle>{LineStyle::Failed, LineStyle::Failed, LineStyle::Failed,
                                       LineStyle::Warning}));
    // A stop passes over 3 MB unread: the lines shown so far go too.
    feed.skipUnread(3 * 1024 * 1024);
    EXPECT_EQ(pane.lines.size(), 2) << "only Compiling... and the note";
    EXPECT_EQ(pane.lines[1], "(6 earlier lines left out, and 3.0 MB of output that were not read; "
                             "the whole output is in /m/tws.err)");
    feed.lineRead(line(6, LineSeverity::Error));
    // Numbering goes on at 6, and the line comes right behind the note.
    EXPECT_EQ(feed.placeAt(2).path, "/m/f6.c");
    EXPECT_EQ(pane.styles[2], LineStyle::Failed);
}
