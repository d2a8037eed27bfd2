#include "modbuild/PaneSections.h"
#include "modbuild/MessageWalk.h"
#include "support/FakeHosts.h"

#include <gtest/gtest.h>

using modbuild::LineStyle;

// Each writer keeps to its own numbers while the lines before its section
// come and go.
TEST(PaneSections, ASectionMovesWithWhatChangesBeforeItAndKeepsItsNumbers) {
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections(pane);
    pane.appendLine("before any section");
    const auto first = sections.add();
    first->appendLine("a0");
    first->appendLine("a1");
    sections.appendLine("heading");
    const auto second = sections.add();
    second->appendLine("b0");
    second->appendStyledLine("b1", LineStyle::Warning);
    EXPECT_EQ(second->paneLine(1), 5);

    // The first one grows and shrinks in its middle and at its end.
    first->insertLine(1, "a-note");
    first->appendFailedLine("a2");
    EXPECT_EQ(pane.lines, QStringList({"before any section", "a0", "a-note", "a1", "a2", "heading",
                                       "b0", "b1"}));
    EXPECT_EQ(pane.styles[4], LineStyle::Failed) << "appended inside the pane, in its style";
    EXPECT_EQ(second->paneLine(1), 7);
    EXPECT_EQ(second->lineAt(7), 1);
    EXPECT_EQ(first->lineAt(6), -1) << "the other section's line";
    first->removeLines(0, 2);
    second->setLineText(1, "b1 changed");
    EXPECT_EQ(pane.lines,
              QStringList({"before any section", "a1", "a2", "heading", "b0", "b1 changed"}));
    EXPECT_EQ(pane.styles[5], LineStyle::Warning);

    // The bound takes the earliest lines from a section on; the numbers of
    // what is left stay, the gone ones name no pane line.
    EXPECT_EQ(sections.linesFrom(*first), 5);
    sections.trimFrom(*first, 4);
    EXPECT_EQ(pane.lines, QStringList({"before any section", "b1 changed"}));
    EXPECT_TRUE(first->isGone());
    EXPECT_EQ(second->paneLine(0), -1);
    EXPECT_EQ(second->paneLine(1), 1);
    second->appendLine("b2");
    EXPECT_EQ(second->lineCount(), 3);
    EXPECT_EQ(second->lineAt(2), 2);

    sections.clear();
    EXPECT_TRUE(pane.lines.isEmpty());
    EXPECT_TRUE(second->isGone());
    second->appendLine("after the clear");
    EXPECT_TRUE(pane.lines.isEmpty()) << "a section of a cleared pane takes nothing";
    sections.add()->appendLine("new");
    EXPECT_EQ(pane.lines, QStringList({"new"}));
}

TEST(MessageWalk, GoesRoundFromTheStopOrFromTheLineTheUserIsOn) {
    // Two errors, one of them gone and stood for by line 1, then a warning
    // above the second error.
    const QVector<modbuild::MessageStop> stops = {{1, false, {}}, {9, true, {}}, {4, true, {}}};
    const struct {
        int from;
        bool forward;
        int to;
    } cases[] = {
        {-1, true, 0},                // from no line: the first
        {-1, false, 2},               // back from no line: the last
        {0, true, 0},                 // above every stop: the first below
        {5, true, 1},                 // from a plain line: the first stop below it, in order
        {5, false, 2},                // back: the last above it, in order
        {20, true, 0},                // below every stop: round to the first
        {9, true, 2},                 // on a stop: the next in order
        {9, false, 0},  {4, true, 0}, // the last stop, round again
    };
    for (const auto& c : cases) {
        modbuild::MessageWalk walk;
        EXPECT_EQ(walk.next(stops, c.from, c.forward), c.to)
            << c.from << (c.forward ? " forward" : " back");
    }
    // The stand-in line is no stop of its own: from it, the walk goes on from
    // where it went last.
    modbuild::MessageWalk walk;
    EXPECT_EQ(walk.next(stops, -1, true), 0);
    EXPECT_EQ(walk.next(stops, 1, true), 1);
    EXPECT_EQ(modbuild::MessageWalk().next({}, 3, true), std::nullopt);
}
