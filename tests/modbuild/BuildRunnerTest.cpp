/*
 * Runs BuildRunner with a real child process, mostly a shell script named rd that each test
 * supplies with its own body. RunBuildBatch returns while the child is still running, so a test
 * first waits for isRunning() to turn false, or calls stop(), and then looks at the results. The
 * recording pane, the scripted dialogs and runningStates collect what the runner reports, and the
 * batch and error files are read back from a temporary folder. The final test uses the rd from the
 * program folder instead of a script.
 */
#include "modbuild/BuildRunner.h"
#include "BuildTestFiles.h"
#include "modbuild/CTextBoxEx.h"
#include "platform/ScriptedDialogs.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"

#include "workspace/QtPrint.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using modbuild::BuildRunner;
using namespace build_test;

namespace {

// A redirector stand-in in its own program folder: records its arguments,
// then runs the given shell body with $out set to the file after ">".
class FakeRedirector {
public:
    // Each argument is recorded with a bar after it, so a path split at its blanks would show as
    // two entries. The loop joins everything after ">" with single blanks: for "a.bat", ">",
    // "tws.err" it sets $out to "tws.err". The body comes last, so its exit status becomes that of
    // rd.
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
    // Deleted with this object, script included, so a FakeRedirector must live as long as the run
    // that uses it.
    QTemporaryDir folder;
};

class Runner : public ::testing::Test {
protected:
    void start(const FakeRedirector& rd, const QString& batchPath = QString(),
               const QStringList& sourceFiles = {}) {
        runner = std::make_unique<BuildRunner>(pane, lineBuffer, nullptr, rd.programFolder());
        runner->runningChanged = [this](bool running) { runningStates << running; };
        runner->RunBuildBatch(batchPath.isEmpty() ? work.filePath("twscom.bat") : batchPath,
                              "x\r\n", sourceFiles);
    }
    // False means the run was still going when the wait gave up, so tests assert this before they
    // read any result.
    bool ended() const {
        return test_support::waitUntil([this] { return !runner->isRunning(); }, 60000);
    }

    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir work;
    test_support::RecordingOutputPane pane;
    CTextBoxEx lineBuffer;
    // Declared after pane and lineBuffer and therefore destroyed before them, so a runner left
    // over from a test never outlives the pane it writes to.
    std::unique_ptr<BuildRunner> runner;
    QList<bool> runningStates;
};

} // namespace

TEST_F(Runner, WritesRunsAndShowsEveryLineThenDone) {
    // The doubled backslashes leave the escapes for the shell's printf, which turns them into real
    // CR LF bytes.
    FakeRedirector rd("printf 'first line\\r\\n\\r\\n  indented\\r\\nlast\\r\\n' > \"$out\"\n");
    const QString modFolder = work.filePath("my  mod/cgame");
    ASSERT_TRUE(QDir().mkpath(modFolder));
    const QString batchPath = modFolder + "/twscom.bat";
    pane.appendLine("old output");

    start(rd, batchPath);
    // Checked before any waiting: the old output is already cleared, but nothing from rd can have
    // been shown yet.
    EXPECT_EQ(pane.lines, QStringList{"Compiling..."}) << "the run goes on from the event loop";
    EXPECT_TRUE(runner->isRunning());
    ASSERT_TRUE(ended());

    // The batch file holds the given text plus one more CR LF.
    EXPECT_EQ(readBytes(batchPath), "x\r\n\r\n");
    EXPECT_EQ(pane.lines,
              (QStringList{"Compiling...", "first line", "", "  indented", "last", "Done"}));
    EXPECT_TRUE(pane.failed.isEmpty());
    EXPECT_EQ(pane.result, "Build succeeded");
    EXPECT_FALSE(pane.resultFailed);
    EXPECT_EQ(runningStates, (QList<bool>{true, false}));
    // Each path reaches rd whole, both blanks in a row kept.
    EXPECT_EQ(rd.arguments(), (batchPath + "|>|" + modFolder + "/tws.err|").toUtf8());
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

// The decoding has to be chosen line by line. The byte 351 (octal) followed by a blank is not
// valid UTF-8, so judging the file as a whole would spoil the first line's accents and quotes,
// while reading the second line as UTF-8 would lose its e acute and euro sign.
TEST_F(Runner, ToolsUtf8AndEightBitMessagesBothReadAsMeant) {
    // gcc's quotes in UTF-8, then a tool that prints Windows-1252.
    FakeRedirector rd("printf 'caf\\303\\251 \\342\\200\\230x\\342\\200\\231\\r\\n"
                      "caf\\351 \\200\\r\\n' > \"$out\"\n");
    start(rd);
    ASSERT_TRUE(ended());
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", QString::fromUtf8("caf\u00e9 \u2018x\u2019"),
                                       QString::fromUtf8("caf\u00e9 \u20ac"), "Done"}));
}

TEST_F(Runner, ErrorFileBesideTheFirstSourceStartsAsOneLineBreak) {
    FakeRedirector rd(""); // leaves the error file as the build run wrote it
    ASSERT_TRUE(QDir(work.path()).mkdir("src"));
    // Two sources in different folders: only the first decides where the error file goes, while
    // the batch stays in the work folder.
    start(rd, QString(), {work.path() + "/src/main.c", "/elsewhere/b.c"});
    ASSERT_TRUE(ended());
    EXPECT_FALSE(QFile::exists(work.filePath("tws.err")));
    EXPECT_EQ(readBytes(work.path() + "/src/tws.err"), "\r\n");
    // The single line break written before the run reads as one empty line, so a silent build
    // still shows a blank between the two messages.
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "", "Done"}));
}

TEST_F(Runner, AFailedStepIsShownInRedAndTheResultSaysFailed) {
    // The source has to exist, or its error line would be marked but have no place to open.
    const QString source = work.filePath("cg_main.c");
    writeFile(source, "int a\n");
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
    EXPECT_EQ(pane.lines.last(), "Done");
    EXPECT_EQ(pane.result, "Build failed");
    EXPECT_TRUE(pane.resultFailed);
    EXPECT_EQ(runner->placeOf(3).path, source) << "line 3 of the pane, after Compiling...";
    EXPECT_EQ(runner->placeOf(3).line, 1);
    EXPECT_TRUE(runner->placeOf(0).path.isEmpty());
    EXPECT_EQ(runner->nextPlaceLine(-1, true), 3);
    EXPECT_EQ(runner->nextPlaceLine(3, true), 3) << "the only place, found again";
    // Starts from "Done", the last line of the pane, and goes backward.
    EXPECT_EQ(runner->nextPlaceLine(pane.lines.size() - 1, false), 3);
}

TEST_F(Runner, FailuresShowTheReasonAndLeaveCompilingAsTheLastItem) {
    FakeRedirector noRd("");
    // The constructor has already written the script. Removing it leaves a program folder in which
    // rd cannot be started.
    QFile::remove(noRd.file("rd"));
    start(noRd);
    ASSERT_TRUE(ended());
    EXPECT_EQ(pane.lines, QStringList{"Compiling..."});
    // The error file is written before rd is launched, so it is there even though the launch
    // failed.
    EXPECT_EQ(readBytes(work.filePath("tws.err")), "\r\n");
    EXPECT_EQ(pane.result, "Build failed");
    ASSERT_EQ(dialogs->messages().size(), 1);
    const platform::ScriptedDialogs::Call missingRd = dialogs->messages().first();
    EXPECT_TRUE(missingRd.text.startsWith("An error occurred: ")) << missingRd.text.toStdString();
    // The message must go on after the fixed opening, that is, give a reason.
    EXPECT_GT(missingRd.text.size(), QString("An error occurred: ").size());
    EXPECT_EQ(missingRd.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(missingRd.buttons, platform::MsgButtons::OK);

    // A batch that cannot be written leaves the list as it was.
    pane.clear();
    pane.appendLine("previous build");
    // The folder does not exist and is not created, so writing the batch fails. The old lines
    // survive only if the pane is cleared after that write, unlike the failed launch above, which
    // comes after the clearing.
    runner->RunBuildBatch(work.filePath("no such folder/twscom.bat"), "x\r\n", {});
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(pane.lines, QStringList{"previous build"});
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_TRUE(dialogs->messages().last().text.startsWith("An error occurred: "));
}

TEST_F(Runner, ASecondBuildDuringARunIsNotStarted) {
    // The pause keeps the first run alive while the second is requested.
    FakeRedirector rd("sleep 0.3\nprintf 'from the first\\r\\n' > \"$out\"\n");
    start(rd, work.filePath("first.bat"));
    ASSERT_TRUE(runner->isRunning());
    runner->RunBuildBatch(work.filePath("second.bat"), "y\r\n", {});
    ASSERT_TRUE(ended());
    // The second call must return before it writes its batch or clears the pane, so the first
    // run's output and its closing line arrive undisturbed.
    EXPECT_FALSE(QFile::exists(work.filePath("second.bat")));
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "from the first", "Done"}));
}

TEST_F(Runner, StopEndsRdAndWhatItStartedAndShowsTheOutputSoFar) {
    // rd loops for ever, as a batch with "goto" back to its own label does,
    // with a tool of its own running beside it.
    FakeRedirector rd("printf 'looping\\r\\n' > \"$out\"\nsleep 300 & echo $! > \"" +
                      work.filePath("tool.pid").toUtf8() + "\"\nwhile :; do sleep 1; done\n");
    start(rd);
    // The script writes "looping" before it writes tool.pid, so once this file exists the output
    // to be shown is on disk.
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(work.filePath("tool.pid")); }));
    const qint64 tool = readBytes(work.filePath("tool.pid")).trimmed().toLongLong();
    ASSERT_TRUE(test_support::processAlive(tool));

    // Nothing is waited for here: stop itself has to end the run, read the error file and add the
    // closing lines before it returns.
    runner->stop();
    EXPECT_FALSE(runner->isRunning()) << "over when stop returns";
    EXPECT_EQ(pane.lines, (QStringList{"Compiling...", "looping", "Build stopped", "Done"}));
    EXPECT_EQ(pane.result, "Build stopped");
    EXPECT_EQ(runningStates, (QList<bool>{true, false}));
    // Ending rd alone would leave its background sleep running for 300 seconds. The check is
    // repeated for a while, as the process may vanish slightly after stop returns.
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
    EXPECT_TRUE(dialogs->calls.isEmpty());
}

TEST_F(Runner, DestroyedDuringABuildEndsItWithoutAWord) {
    FakeRedirector rd("sleep 300 & echo $! > \"" + work.filePath("tool.pid").toUtf8() +
                      "\"\nwhile :; do sleep 1; done\n");
    start(rd);
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(work.filePath("tool.pid")); }));
    const qint64 tool = readBytes(work.filePath("tool.pid")).trimmed().toLongLong();
    runner.reset();
    // Unlike stop, destruction adds no "Build stopped" or "Done" and does not report the change to
    // false, yet the tool started by rd must still go.
    EXPECT_EQ(pane.lines, QStringList{"Compiling..."});
    EXPECT_EQ(runningStates, QList<bool>{true});
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
}

TEST_F(Runner, AGotoLoopRunsUntilStoppedAndShowsOnlyItsLastLines) {
    runner = std::make_unique<BuildRunner>(pane, lineBuffer, nullptr, test_support::programDir());
    // No sources are given, so the error file lies beside the batch.
    const QString errorFile = work.filePath("tws.err");
    runner->RunBuildBatch(work.filePath("twscom.bat"), ":a\r\ngoto a", {});
    // rd echoes every goto, as cmd does; far more than is shown comes.
    ASSERT_TRUE(
        test_support::waitUntil([&] { return QFile(errorFile).size() > 1024 * 1024; }, 60000));
    // More than 1 MiB of output has not ended the run; only stop does.
    ASSERT_TRUE(runner->isRunning());
    runner->stop();
    ASSERT_GT(pane.lines.size(), 4);
    // The note stands where the dropped lines were, between "Compiling..." and the kept tail.
    EXPECT_EQ(pane.lines[1], "(earlier output left out)");
    EXPECT_LT(pane.lines.size(), 300 * 1024 / 8) << "no more than the last lines";
    // The prompt shows the test's own current folder, because the batch contains no cd and rd is
    // not started in the batch's folder.
    EXPECT_TRUE(pane.lines.contains(QDir::currentPath() + ">goto a"));
    EXPECT_EQ(pane.lines.mid(pane.lines.size() - 2), (QStringList{"Build stopped", "Done"}));
    EXPECT_EQ(pane.result, "Build stopped");
}
