#include "modbuild/BuildRunner.h"
#include "BuildTestFiles.h"
#include "modbuild/CTextBoxEx.h"
#include "platform/ScriptedDialogs.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using modbuild::BuildRunner;
using namespace build_test;

namespace {

// A redirector stand-in in its own program folder: records its arguments,
// then runs the given shell body with $out set to the file after ">".
class FakeRedirector {
public:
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

private:
    QTemporaryDir folder;
};

struct Window {
    test_support::RecordingOutputPane lstOut;
    CTextBoxEx lineBuffer;
};

} // namespace

TEST(BuildRunner, WritesRunsAndShowsEveryLineThenDone) {
    test_support::ScopedScriptedDialogs dialogs;
    FakeRedirector rd("printf 'first line\\r\\n\\r\\n  indented\\r\\nlast\\r\\n' > \"$out\"\n");
    QTemporaryDir work;
    const QString modFolder = work.filePath("my  mod/cgame");
    ASSERT_TRUE(QDir().mkpath(modFolder));
    const QString batchPath = modFolder + "/twscom.bat";
    Window window;
    window.lstOut.appendLine("old output");
    BuildRunner runner(window.lstOut, window.lineBuffer, nullptr, rd.programFolder());

    runner.RunBuildBatch(batchPath, "cd ..\r\n", {});

    EXPECT_EQ(readBytes(batchPath), "cd ..\r\n\r\n");
    EXPECT_EQ(window.lstOut.lines,
              (QStringList{"Compiling...", "first line", "", "  indented", "last", "Done"}));
    // Each path reaches rd whole, both blanks in a row kept.
    EXPECT_EQ(rd.arguments(), (batchPath + "|>|" + modFolder + "/tws.err|").toUtf8());
    EXPECT_TRUE(dialogs->calls.isEmpty());
    EXPECT_FALSE(runner.isRunning());
}

TEST(BuildRunner, ErrorFileBesideTheFirstSourceStartsAsOneLineBreak) {
    test_support::ScopedScriptedDialogs dialogs;
    FakeRedirector rd(""); // leaves the error file as the build run wrote it
    QTemporaryDir work;
    Window window;
    BuildRunner runner(window.lstOut, window.lineBuffer, nullptr, rd.programFolder());
    ASSERT_TRUE(QDir(work.path()).mkdir("src"));
    runner.RunBuildBatch(work.filePath("twscom.bat"), "x\r\n",
                         {work.path() + "/src/main.c", "/elsewhere/b.c"});
    EXPECT_FALSE(QFile::exists(work.filePath("tws.err")));
    EXPECT_EQ(readBytes(work.path() + "/src/tws.err"), "\r\n");
    EXPECT_EQ(window.lstOut.lines, (QStringList{"Compiling...", "", "Done"}));
}

TEST(BuildRunner, FailuresShowTheReasonAndLeaveCompilingAsTheLastItem) {
    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir work;
    QTemporaryDir emptyProgramFolder;
    Window window;
    BuildRunner runner(window.lstOut, window.lineBuffer, nullptr, emptyProgramFolder.path());

    runner.RunBuildBatch(work.filePath("twscom.bat"), "x\r\n", {});
    EXPECT_EQ(window.lstOut.lines, QStringList{"Compiling..."});
    EXPECT_EQ(readBytes(work.filePath("tws.err")), "\r\n");
    ASSERT_EQ(dialogs->messages().size(), 1);
    const platform::ScriptedDialogs::Call missingRd = dialogs->messages().first();
    EXPECT_TRUE(missingRd.text.startsWith("An error occurred: ")) << missingRd.text.toStdString();
    EXPECT_GT(missingRd.text.size(), QString("An error occurred: ").size());
    EXPECT_EQ(missingRd.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(missingRd.buttons, platform::MsgButtons::OK);

    // A batch that cannot be written leaves the list as it was.
    window.lstOut.clear();
    window.lstOut.appendLine("previous build");
    runner.RunBuildBatch(work.filePath("no such folder/twscom.bat"), "x\r\n", {});
    EXPECT_EQ(window.lstOut.lines, QStringList{"previous build"});
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_TRUE(dialogs->messages().last().text.startsWith("An error occurred: "));
}

TEST(BuildRunner, ASecondBuildDuringARunIsNotStarted) {
    test_support::ScopedScriptedDialogs dialogs;
    FakeRedirector rd("sleep 0.3\nprintf 'from the first\\r\\n' > \"$out\"\n");
    QTemporaryDir work;
    Window window;
    BuildRunner runner(window.lstOut, window.lineBuffer, nullptr, rd.programFolder());
    bool sawRunning = false;
    QTimer::singleShot(50, [&] {
        sawRunning = runner.isRunning();
        runner.RunBuildBatch(work.filePath("second.bat"), "y\r\n", {});
    });
    runner.RunBuildBatch(work.filePath("first.bat"), "x\r\n", {});
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(QFile::exists(work.filePath("second.bat")));
    EXPECT_EQ(window.lstOut.lines, (QStringList{"Compiling...", "from the first", "Done"}));
}
