/*
 * Checks how server output and build output share one pane. A PaneSections wraps a recording pane,
 * EngineOutput writes the server's lines through it, and the tests compare the texts, styles and
 * message-line indexes that result. Between buildStarted() and buildEnded() the server's lines are
 * held back, so the order of these calls decides where text lands.
 */
#include "run/EngineOutput.h"
#include "modbuild/PaneSections.h"
#include "support/FakeHosts.h"

#include <gtest/gtest.h>

using modbuild::LineSeverity;
using modbuild::LineStyle;

TEST(EngineOutput, ColouredAsTheBuildsLinesWithItsErrorsAsStops) {
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections(pane);
    pane.appendLine("an earlier build");
    run::EngineOutput out(sections);
    out.startAfresh();
    out.line("Server: oa_dm1", LineSeverity::None);
    out.line("ERROR: VM_CompileX86: jump target out of range at offset -1", LineSeverity::Error);
    out.line("Warning: vm/qagame.qvm does not have a recognisable magic number in its header",
             LineSeverity::Warning);
    out.line("Running your qagame.qvm (built 2027-01-03 08:39:12)", LineSeverity::Good);
    out.line("VM_Create on game failed", LineSeverity::Error);
    // startAfresh() took the earlier build's line away, so the five lines left are the server's
    // own, at indexes 0 to 4.
    EXPECT_EQ(pane.lines.size(), 5) << "a new server starts on an empty pane";
    EXPECT_EQ(pane.styles,
              QList<LineStyle>({LineStyle::Plain, LineStyle::Failed, LineStyle::Warning,
                                LineStyle::Good, LineStyle::Failed}));
    // The two errors stand at indexes 1 and 4. The warning at index 2 is coloured but is no stop.
    EXPECT_EQ(out.messageLines(), QVector<int>({1, 4}));
}

// A reload's build goes below the console, the server's lines of meanwhile
// below the build; a build of its own clears the pane and the stops with it.
TEST(EngineOutput, TheConsoleStaysAboveAReloadsBuildAndGoesOnBelowIt) {
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections(pane);
    run::EngineOutput out(sections);
    out.startAfresh();
    out.line("ERROR: before the build", LineSeverity::Error);
    out.buildStarted();
    const auto build = sections.add();
    build->appendLine("Compiling...");
    // Arrives while the build is open, so it must not appear between "Compiling..." and "Done". It
    // reaches the pane once buildEnded(true) is called.
    out.line("broadcast: print \"Sarge entered the game\\n\"", LineSeverity::None);
    build->appendLine("Done");
    EXPECT_EQ(pane.lines, QStringList({"ERROR: before the build", "Compiling...", "Done"}))
        << "none among the build's";
    out.buildEnded(true);
    out.line("Can't find map maps/x.bsp", LineSeverity::Error);
    EXPECT_EQ(pane.lines, QStringList({"ERROR: before the build", "Compiling...", "Done",
                                       "broadcast: print \"Sarge entered the game\\n\"",
                                       "Can't find map maps/x.bsp"}));
    // Indexes count pane lines, the build's included: the first error is 0, three build lines and
    // a broadcast follow in part, and the map error is 4.
    EXPECT_EQ(out.messageLines(), QVector<int>({0, 4}));

    out.buildStarted();
    // Clearing the sections empties the pane under the console, so the stops at 0 and 4 must go
    // too, before any new server line arrives.
    sections.clear();
    sections.add()->appendLine("Compiling...");
    EXPECT_TRUE(out.messageLines().isEmpty());
    out.buildEnded(true);
    out.line("ERROR: after", LineSeverity::Error);
    EXPECT_EQ(pane.lines, QStringList({"Compiling...", "ERROR: after"}));
    EXPECT_EQ(out.messageLines(), QVector<int>({1}));

    // No server after the build: nothing of it follows.
    out.buildStarted();
    out.buildEnded(false);
    EXPECT_EQ(pane.lines.size(), 2);
}

// The bound counts from the server's first line, a reload's build included,
// and leaves what came before the server alone.
TEST(EngineOutput, TheEarliestLinesGoPastTheLimit) {
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections(pane);
    pane.appendLine("the build's last line");
    run::EngineOutput out(sections, 20);
    out.line("ERROR: first", LineSeverity::Error);
    out.buildStarted();
    const auto reload = sections.add();
    for (int i = 0; i < 5; ++i)
        reload->appendLine(QString("reload %1").arg(i));
    out.buildEnded(true);
    for (int i = 0; i < 30; ++i)
        out.line(QString("line %1").arg(i), LineSeverity::None);
    out.line("ERROR: last", LineSeverity::Error);
    // From the server's start there are 1 + 5 + 30 + 1 = 37 lines. With a limit of 20 at least 17
    // go, and the build's line above them makes 21 at most.
    EXPECT_LE(pane.lines.size(), 21);
    EXPECT_EQ(pane.lines.first(), QString("the build's last line")) << "not the server's";
    EXPECT_EQ(pane.lines.last(), QString("ERROR: last"));
    EXPECT_FALSE(pane.lines.contains("ERROR: first"));
    EXPECT_FALSE(pane.lines.contains("reload 4"));
    // A section's line that was dropped from the pane has no position any more and answers -1.
    EXPECT_EQ(reload->paneLine(4), -1);
    EXPECT_EQ(out.messageLines(), QVector<int>({int(pane.lines.size()) - 1}))
        << "the gone error is no stop";
}
