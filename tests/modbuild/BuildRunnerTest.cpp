/*
 * Runs BuildRunner with small shell scripts in the place of rd and checks what reaches the disk,
 * the pane and the dialogs. A test writes its script and hands over a batch; the run then goes on
 * from the event loop, so a test waits for it before it reads the final pane. The runner writes to
 * the fixture's pane through the sections, and the F4 steps are worked out from the runner's
 * message stops. The goto loop test takes its rd from the test program folder instead of a script.
 */
#include "modbuild/BuildRunner.h"
#include "BuildTestFiles.h"
#include "modbuild/BatchText.h"
#include "modbuild/PaneSections.h"
#include "platform/ScriptedDialogs.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using modbuild::BuildRunner;
using modbuild::LineStyle;
using namespace build_test;

namespace {

// Gives a batch already marked ready, so no test has to compose one. The default text "x\r\n" is
// on disk as "x\r\n\r\n" after a run, because the runner adds a line break of its own.
modbuild::ComposedBatch batchAt(const QString& path, const QString& text = "x\r\n") {
    modbuild::ComposedBatch batch;
    batch.ready = true;
    batch.path = path;
    batch.text = text;
    return batch;
}

// A redirector stand-in in its own program folder: records its arguments,
// then runs the given shell body with $out set to the file after ">".
class FakeRedirector {
public:
    // Each argument is saved with a bar after it, so a path split at a blank would show as an
    // extra bar. The loop joins all that follows ">" with single blanks: ">", "my", "mod" would
    // make $out "my mod".
    explicit FakeRedirector(const QByteArray& body) {
        writeTool(
            folder.filePath("rd"),
            "printf '%s|' \"$@\" > \"" + folder.filePath("args").toUtf8() +
                "\"\nout=\nafter=\nfor a; do if [ -n \"$after\" ]; then out=\"$out${out:+ }$a\";"
                " elif [ \"$a\" = '>' ]; then after=1; fi; done\n" +
                body);
    }
    QString programFolder() const { return folder.path(); }
    QByteArray arguments() const { return readBytes(folder.filePath("args")); }
    QString file(const QString& name) const { return folder.filePath(name); }

private:
    // The script is deleted along with this object, so it must outlive the run that was started
    // from it.
    QTemporaryDir folder;
};

class Runner : public ::testing::Test {
protected:
    void start(const FakeRedirector& rd, const QString& batchPath = QString(),
               const QStringList& sourceFiles = {}) {
        // Any earlier runner is replaced here. The callback must be set before the batch is run,
        // or the first true would be missing from runningStates.
        runner = std::make_unique<BuildRunner>(sections, nullptr, rd.programFolder());
        runner->runningChanged = [this](bool running) { runningStates << running; };
        runner->RunBuildBatch(
            batchAt(batchPath.isEmpty() ? work.filePath("twscom.bat") : batchPath), sourceFiles);
    }
    // Needs a runner to exist, as the pointer is null until start() or the test itself makes one.
    bool ended() const {
        return test_support::waitUntil([this] { return !runner->isRunning(); }, 60000);
    }
    // Where F4 (Shift+F4) goes from a pane line.
    std::optional<modbuild::MessageStop> nextMessage(int paneLine, bool forward) {
        // The stops are fetched again at each step, and the index from next() counts only within
        // that list. With no stop to go to, the result is empty.
        const QVector<modbuild::MessageStop> stops = runner->messageStops();
        const std::optional<int> at = walk.next(stops, paneLine, forward);
        return at ? std::optional(stops[*at]) : std::nullopt;
    }

    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir work;
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections{pane};
    // Declared after the pane and the sections it writes to, so it is destroyed before them.
    std::unique_ptr<BuildRunner> runner;
    modbuild::MessageWalk walk;
    QList<bool> runningStates;
};

} // namespace

TEST_F(Runner, WritesRunsAndShowsEveryLineThenDone) {
    FakeRedirector rd("printf 'first line\\r\\n\\r\\n  indented\\r\\nlast\\r\\n' > \"$out\"\n");
    const QString modFolder = work.filePath("my  mod/cgame");
    ASSERT_TRUE(QDir().mkpath(modFolder));
    const QString batchPath = modFolder + "/twscom.bat";
    // Left from an earlier build; starting the run has to take it out.
    pane.appendLine("old output");

    start(rd, batchPath);
    EXPECT_EQ(pane.lines, QStringList{"Compiling..."}) << "the run goes on from the event loop";
    EXPECT_TRUE(runner->isRunning());
    ASSERT_TRUE(ended());

    EXPECT_EQ(readBytes(batchPath), "x\r\n\r\n");
    // Four lines ending in CR LF give four items: the empty line and the indent stay, and the
    // break after "last" adds no empty item before Done.
    EXPECT_EQ(pane.lines,
              (QStringList{"Compiling...", "first line", "", "  indented", "last", "Done"}));
    EXPECT_TRUE(pane.failedLines().isEmpty());
    EXPECT_EQ(pane.result, "Build succeeded");
    EXPECT_FALSE(pane.resultFailed);
    EXPECT_EQ(runningStates, (QList<bool>{true, false}));
    // Each path reaches rd whole, both blanks in a row kept.
    EXPECT_EQ(rd.arguments(), (batchPath + "|>|" + modFolder + "/tws.err|").toUtf8());
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST_F(Runner, ToolsUtf8AndEightBitMessagesBothReadAsMeant) {
    // gcc's quotes in UTF-8, then a tool that prints Windows-1252.
    FakeRedirector rd("printf 'caf\\303\\251 \\342\\200\\230x\\342\\200\\231\\r\\n"
                      "caf\\351 \\200\\r\\n' > \"$out\"\n");
    start(rd);
    ASSERT_TRUE(ended());
    // One file holds both encodings, so the choice cannot be made for the file as a whole. Bytes
    // 303 251 are a valid UTF-8 pair, but 351 followed by a blank is not, so it is read as
    // Windows-1252, and 200 becomes the euro sign.
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", QString::fromUtf8("caf\u00e9 \u2018x\u2019"),
                                       QString::fromUtf8("caf\u00e9 \u20ac"), "Done"}));
}

TEST_F(Runner, ErrorFileBesideTheFirstSourceStartsAsOneLineBreak) {
    FakeRedirector rd(""); // leaves the error file as the build run wrote it
    ASSERT_TRUE(QDir(work.path()).mkdir("src"));
    // The batch lies in the work folder and the first source in src below it, so the two possible
    // places for tws.err differ.
    start(rd, QString(), {work.path() + "/src/main.c", "/elsewhere/b.c"});
    ASSERT_TRUE(ended());
    EXPECT_FALSE(QFile::exists(work.filePath("tws.err")));
    EXPECT_EQ(readBytes(work.path() + "/src/tws.err"), "\r\n");
    // The single line break in the file counts as one empty line, not two.
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "", "Done"}));
}

TEST_F(Runner, AFailedStepIsShownInRedAndTheResultSaysFailed) {
    const QString source = work.filePath("cg_main.c");
    writeFile(source, "int a\n");
    // The pane lines come out as 0 Compiling..., 1 empty, 2 the echoed command, 3 the syntax
    // error, 4 the quit message and 5 Done, which is why the place is looked up at 3.
    FakeRedirector rd("printf '\\r\\n" + work.path().toUtf8() + ">lcc cg_main.c\\r\\n" +
                      source.toUtf8() +
                      ":1: syntax error\\r\\n"
                      "The system cannot find the batch label specified - quit\\r\\n' > \"$out\"\n"
                      "exit 1\n");
    start(rd);
    ASSERT_TRUE(ended());
    EXPECT_EQ(pane.failedLines(),
              (QStringList{source + ":1: syntax error",
                           "The system cannot find the batch label specified - quit"}));
    // Done closes a failed build too: it says that the run is over, not that it worked.
    EXPECT_EQ(pane.lines.last(), "Done");
    EXPECT_EQ(pane.result, "Build failed");
    EXPECT_TRUE(pane.resultFailed);
    EXPECT_EQ(runner->placeOf(3).path, source) << "line 3 of the pane, after Compiling...";
    EXPECT_EQ(runner->placeOf(3).line, 1);
    EXPECT_TRUE(runner->placeOf(0).path.isEmpty());
    // -1 lies before the first pane line, so a forward step from there finds the first stop.
    EXPECT_EQ(nextMessage(-1, true)->paneLine, 3);
    EXPECT_EQ(nextMessage(3, true)->paneLine, 3) << "the only place, found again";
    EXPECT_EQ(nextMessage(pane.lines.size() - 1, false)->paneLine, 3);
    EXPECT_EQ(nextMessage(3, false)->place.path, source);
}

TEST_F(Runner, FailuresShowTheReasonAndLeaveCompilingAsTheLastItem) {
    FakeRedirector noRd("");
    // The constructor has just written rd; with it removed, the program folder exists but the
    // process cannot start.
    QFile::remove(noRd.file("rd"));
    start(noRd);
    ASSERT_TRUE(ended());
    EXPECT_EQ(pane.lines, QStringList{"Compiling..."});
    // The error file is written before rd is started, so it is there with its line break although
    // the pane shows neither an empty line nor Done.
    EXPECT_EQ(readBytes(work.filePath("tws.err")), "\r\n");
    EXPECT_EQ(pane.result, "Build failed");
    ASSERT_EQ(dialogs->messages().size(), 1);
    const platform::ScriptedDialogs::Call missingRd = dialogs->messages().first();
    EXPECT_TRUE(missingRd.text.startsWith("An error occurred: ")) << missingRd.text.toStdString();
    // Longer than the prefix alone, so some reason follows it; its wording is not compared.
    EXPECT_GT(missingRd.text.size(), QString("An error occurred: ").size());
    EXPECT_EQ(missingRd.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(missingRd.buttons, platform::MsgButtons::OK);

    // A batch that cannot be written leaves the list as it was.
    pane.clear();
    pane.appendLine("previous build");
    // The runner does not create the missing folder. The write fails before the run begins, so
    // isRunning() is false as soon as the call returns.
    runner->RunBuildBatch(batchAt(work.filePath("no such folder/twscom.bat")), {});
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(pane.lines, QStringList{"previous build"});
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_TRUE(dialogs->messages().last().text.startsWith("An error occurred: "));
}

TEST_F(Runner, ASecondBuildDuringARunIsNotStarted) {
    // The pause keeps the first run busy while the second batch is handed in.
    FakeRedirector rd("sleep 0.3\nprintf 'from the first\\r\\n' > \"$out\"\n");
    start(rd, work.filePath("first.bat"));
    ASSERT_TRUE(runner->isRunning());
    runner->RunBuildBatch(batchAt(work.filePath("second.bat"), "y\r\n"), {});
    ASSERT_TRUE(ended());
    // No file means that the second build is turned away before its batch is written.
    EXPECT_FALSE(QFile::exists(work.filePath("second.bat")));
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "from the first", "Done"}));
}

TEST_F(Runner, StopEndsRdAndWhatItStartedAndShowsTheOutputSoFar) {
    // rd loops for ever, as a batch with "goto" back to its own label does,
    // with a tool of its own running beside it.
    FakeRedirector rd("printf 'looping\\r\\n' > \"$out\"\nsleep 300 & echo $! > \"" +
                      work.filePath("tool.pid").toUtf8() + "\"\nwhile :; do sleep 1; done\n");
    start(rd);
    // The script writes "looping" before it creates tool.pid, so the line expected after the stop
    // is already in the output by now.
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(work.filePath("tool.pid")); }));
    const qint64 tool = readBytes(work.filePath("tool.pid")).trimmed().toLongLong();
    ASSERT_TRUE(test_support::processAlive(tool));

    runner->stop();
    EXPECT_FALSE(runner->isRunning()) << "over when stop returns";
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "looping", "Build stopped", "Done"}));
    EXPECT_EQ(pane.result, "Build stopped");
    EXPECT_EQ(runningStates, (QList<bool>{true, false}));
    // Waited for instead of checked once, as the tool may vanish slightly after stop() returns.
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST_F(Runner, DestroyedDuringABuildEndsItWithoutAWord) {
    FakeRedirector rd("sleep 300 & echo $! > \"" + work.filePath("tool.pid").toUtf8() +
                      "\"\nwhile :; do sleep 1; done\n");
    start(rd);
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(work.filePath("tool.pid")); }));
    const qint64 tool = readBytes(work.filePath("tool.pid")).trimmed().toLongLong();
    // Ending the runner in mid-run must end the tools but leave pane and callback alone: no Build
    // stopped, no Done and no false follow.
    runner.reset();
    EXPECT_EQ(pane.lines, QStringList{"Compiling..."});
    EXPECT_EQ(runningStates, QList<bool>{true});
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
}

TEST_F(Runner, AGotoLoopRunsUntilStoppedAndShowsOnlyItsLastLines) {
    // Made here because start() runs the batch at once and leaves no moment to set the line limit
    // first.
    runner = std::make_unique<BuildRunner>(sections, nullptr, test_support::programDir());
    runner->setPaneLineLimit(2000);
    const QString errorFile = work.filePath("tws.err");
    runner->RunBuildBatch(batchAt(work.filePath("twscom.bat"), ":a\r\ngoto a"), {});
    // rd echoes every goto, as cmd does; far more than is shown comes.
    ASSERT_TRUE(
        test_support::waitUntil([&] { return QFile(errorFile).size() > 1024 * 1024; }, 60000));
    ASSERT_TRUE(runner->isRunning());
    runner->stop();
    // The lines are read by index below, so a pane that is too short must end the test here.
    ASSERT_GT(pane.lines.size(), 4);
    // What the stop did not read is told in megabytes.
    EXPECT_TRUE(pane.lines[1].contains("earlier lines left out") &&
                pane.lines[1].endsWith("the whole output is in " + errorFile + ")"))
        << pane.lines[1].toStdString();
    // Compiling... and the note, then up to 2000 kept lines, then Build stopped and Done: 2004 at
    // most.
    EXPECT_LE(pane.lines.size(), 2 + 2000 + 2) << "no more than the last lines";
    // The prompt shows the folder rd runs in, which is the test program's own current folder.
    EXPECT_TRUE(pane.lines.contains(QDir::currentPath() + ">goto a"));
    EXPECT_EQ(pane.lines.mid(pane.lines.size() - 2), (QStringList{"Build stopped", "Done"}));
    EXPECT_EQ(pane.result, "Build stopped");
}

TEST_F(Runner, LinesShowWhileTheToolsRunAndTheEndIsTheSameAsEver) {
    // The second line cannot be written until the test creates "go", so seeing "first" before that
    // shows that output is read during the run.
    FakeRedirector rd("printf 'first\\r\\n' > \"$out\"\n"
                      "while [ ! -e \"" +
                      work.filePath("go").toUtf8() +
                      "\" ]; do sleep 0.05; done\n"
                      "printf 'second\\r\\n' >> \"$out\"\n");
    start(rd);
    ASSERT_TRUE(test_support::waitUntil([&] { return pane.lines.contains("first"); }, 60000));
    EXPECT_TRUE(runner->isRunning());
    writeFile(work.filePath("go"), "");
    ASSERT_TRUE(ended());
    // The line already shown must not be added again when the rest is read at the end.
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "first", "second", "Done"}));
}

TEST_F(Runner, ALongOutputKeepsItsLastLinesAndItsMessagesForF4) {
    const QString source = work.filePath("early.c");
    writeFile(source, "int a\n");
    FakeRedirector rd("{ echo '" + source.toUtf8() +
                      ":1: syntax error'; i=0; while [ $i -lt 300 ];"
                      " do echo \"line $i\"; i=$((i+1)); done;"
                      " echo '" +
                      source.toUtf8() + ":2: warning: late'; } > \"$out\"\n");
    runner = std::make_unique<BuildRunner>(sections, nullptr, rd.programFolder());
    runner->setPaneLineLimit(100);
    runner->RunBuildBatch(batchAt(work.filePath("twscom.bat")), {});
    ASSERT_TRUE(ended());
    // Compiling..., the note, 100 kept lines and Done make 103 at most.
    EXPECT_LE(pane.lines.size(), 1 + 1 + 100 + 1);
    EXPECT_TRUE(pane.lines[1].startsWith("(")) << pane.lines[1].toStdString();
    EXPECT_FALSE(pane.lines.contains(source + ":1: syntax error")) << "scrolled out";
    EXPECT_EQ(pane.lines[pane.lines.size() - 2], source + ":2: warning: late");
    // The error still decides the result though its line is no longer shown.
    EXPECT_EQ(pane.result, "Build failed, 1 warning");
    // F4: the error first, though its line is gone (the note stands for it),
    // then the warning, then round again.
    const auto first = nextMessage(-1, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->paneLine, 1);
    // This 1 is the line in early.c, while the 1 above is the pane line of the note.
    EXPECT_EQ(first->place.line, 1);
    const auto second = nextMessage(first->paneLine, true);
    EXPECT_EQ(second->paneLine, pane.lines.size() - 2);
    EXPECT_EQ(second->place.line, 2);
    EXPECT_EQ(nextMessage(second->paneLine, true)->place.line, 1);
}

TEST_F(Runner, BinaryGarbageFromAToolShowsAsReplacementCharacters) {
    FakeRedirector rd(
        "printf 'before\\r\\nA\\000B\\377\\376C\\r\\n\\001\\002\\r\\nafter\\r\\n' > \"$out\"\n");
    start(rd);
    ASSERT_TRUE(ended());
    const QChar r = QChar::ReplacementCharacter;
    // Each bad byte becomes one replacement character: A, NUL, B, 377, 376, C gives one mark after
    // A and two after B. The NUL does not cut the line short, and the control bytes 001 and 002
    // are replaced as well.
    EXPECT_EQ(pane.lines,
              (QStringList{"Compiling...", "before", QString("A") + r + "B" + r + r + "C",
                           QString(2, r), "after", "Done"}));
    EXPECT_EQ(pane.result, "Build succeeded");
}

// Two programs building in the same folder would write the same batch and
// error file: the second one is told, and its files are left alone.
TEST_F(Runner, ASecondBuildInTheSameFolderIsToldOneRuns) {
    FakeRedirector rd("while [ ! -e \"" + work.filePath("go").toUtf8() +
                      "\" ]; do sleep 0.05; done\n"
                      "printf 'from the first\\r\\n' > \"$out\"\n");
    start(rd);
    ASSERT_TRUE(runner->isRunning());
    test_support::RecordingOutputPane otherPane;
    modbuild::PaneSections otherSections(otherPane);
    // A second runner with its own pane plays the other program; only the work folder is shared.
    BuildRunner other(otherSections, nullptr, rd.programFolder());
    other.RunBuildBatch(batchAt(work.filePath("twscom.bat"), "other\r\n"), {});
    EXPECT_FALSE(other.isRunning());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text, "A build is already running in " + work.path() + ".");
    // Not even Compiling... appears, so the refusal comes before the pane is touched.
    EXPECT_TRUE(otherPane.lines.isEmpty());
    EXPECT_EQ(readBytes(work.filePath("twscom.bat")), "x\r\n\r\n");
    writeFile(work.filePath("go"), "");
    ASSERT_TRUE(ended());
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "from the first", "Done"}));
    // Once it is over, the folder is free again.
    other.RunBuildBatch(batchAt(work.filePath("twscom.bat"), "other\r\n"), {});
    EXPECT_TRUE(test_support::waitUntil([&] { return !other.isRunning(); }, 60000));
    // "go" still exists, so the script does not wait this time; it prints the same fixed text for
    // whichever runner starts it.
    EXPECT_EQ(otherPane.lines, (QStringList{"Compiling...", "from the first", "Done"}));
}
