#include "run/EngineOutput.h"
#include "support/FakeHosts.h"

#include <gtest/gtest.h>

using modbuild::LineSeverity;
using modbuild::LineStyle;

TEST(EngineOutput, ColouredAsTheBuildsLinesWithItsErrorsAsStops) {
    test_support::RecordingOutputPane pane;
    pane.appendLine("an earlier build");
    run::EngineOutput out(pane);
    out.startAfresh();
    out.line("Server: oa_dm1", LineSeverity::None);
    out.line("ERROR: VM_CompileX86: jump target out of range at offset -1", LineSeverity::Error);
    out.line("Warning: vm/qagame.qvm does not have a recognisable magic number in its header",
             LineSeverity::Warning);
    out.line("Running your qagame.qvm (built 2027-01-03 08:39:12)", LineSeverity::Good);
    out.line("VM_Create on game failed", LineSeverity::Error);
    EXPECT_EQ(pane.lines.size(), 5) << "a new server starts on an empty pane";
    EXPECT_EQ(pane.styles,
              QList<LineStyle>({LineStyle::Plain, LineStyle::Failed, LineStyle::Warning,
                                LineStyle::Good, LineStyle::Failed}));
    EXPECT_TRUE(out.shown());
    EXPECT_EQ(out.firstLine(), 0);
    EXPECT_EQ(out.nextMessageLine(-1, true), 1);
    EXPECT_EQ(out.nextMessageLine(1, true), 4);
    EXPECT_EQ(out.nextMessageLine(4, true), 1) << "round again";
    EXPECT_EQ(out.nextMessageLine(1, false), 4);
}

TEST(EngineOutput, LinesWaitWhileABuildHasThePaneAndFollowItsOutput) {
    test_support::RecordingOutputPane pane;
    run::EngineOutput out(pane);
    out.startAfresh();
    out.line("ERROR: before the build", LineSeverity::Error);
    out.buildStarted();
    EXPECT_FALSE(out.shown());
    EXPECT_EQ(out.nextMessageLine(-1, true), -1);
    pane.clear();
    pane.appendLine("Compiling...");
    out.line("broadcast: print \"Sarge entered the game\\n\"", LineSeverity::None);
    pane.appendLine("Done");
    EXPECT_EQ(pane.lines, QStringList({"Compiling...", "Done"})) << "none among the build's";
    out.buildEnded(true);
    EXPECT_EQ(pane.lines, QStringList({"Compiling...", "Done",
                                       "broadcast: print \"Sarge entered the game\\n\""}));
    EXPECT_TRUE(out.shown());
    EXPECT_EQ(out.firstLine(), 2);
    out.line("Can't find map maps/x.bsp", LineSeverity::Error);
    EXPECT_EQ(out.nextMessageLine(0, true), 3);

    // No server after the build: the pane is the build's.
    out.buildStarted();
    out.buildEnded(false);
    EXPECT_FALSE(out.shown());
}

TEST(EngineOutput, TheEarliestLinesGoPastTheLimit) {
    test_support::RecordingOutputPane pane;
    pane.appendLine("the build's last line");
    run::EngineOutput out(pane, 20);
    out.line("ERROR: first", LineSeverity::Error);
    for (int i = 0; i < 30; ++i)
        out.line(QString("line %1").arg(i), LineSeverity::None);
    out.line("ERROR: last", LineSeverity::Error);
    EXPECT_LE(pane.lines.size(), 21);
    EXPECT_EQ(pane.lines.first(), QString("the build's last line")) << "not the server's";
    EXPECT_EQ(pane.lines.last(), QString("ERROR: last"));
    EXPECT_FALSE(pane.lines.contains("ERROR: first"));
    const int last = int(pane.lines.size()) - 1;
    EXPECT_EQ(out.nextMessageLine(0, true), last) << "the gone error is no stop";
    EXPECT_EQ(out.nextMessageLine(last, true), last);
}
