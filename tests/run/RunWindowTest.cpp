// Run Mod, the console line and Stop Mod through the real main window, with
// the game module built by stand-in tools through rd and the stand-in
// server.
#include "RunTestFiles.h"
#include "commands/CommandRegistry.h"
#include "mainwindow/OutputLines.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "platform/ScriptedDialogs.h"
#include "support/InOrder.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using test_support::inOrder;

namespace {

// The tools are started as programs, so the script needs the execute permission on top of those it
// was created with.
void writeTool(const QString& path, const QByteArray& body) {
    run_test::writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// A workspace of the game module in a folder with a blank, the tools and the
// Run settings in the store before the window reads it. The stand-in
// compiler warns of a file holding "#warn" and waits on one holding "#slow"
// until the file "go" is there.
class RunWindow : public ::testing::Test {
protected:
    // All of this must be in place before SetUp makes the window, which takes its tool paths and
    // Run settings from the store.
    RunWindow() {
        QByteArray tws;
        for (int i = 1; i <= 3; ++i) {
            const QString source = dir.filePath(QString("my mod/game/g_%1.c").arg(i));
            run_test::writeFile(source, "int vmMain(void) { return 0; }\n");
            tws += "GAME=" + source.toUtf8() + "\r\n";
        }
        run_test::writeFile(dir.filePath("my mod/my mod.tws"), tws + "\r\n");
        // The empty loop leaves the last argument, the source file, in f. A "#warn" source gives
        // "<path>:1: warning: unused" on the error stream, the form the message list can follow to
        // a file. A "#slow" one keeps the compiler running until "go" exists or the build is
        // stopped.
        writeTool(dir.filePath("tools/q3lcc"),
                  "for f; do :; done\necho \"q3lcc $f\"\n"
                  "grep -q '#warn' \"$f\" && echo \"$f:1: warning: unused\" >&2\n"
                  "if grep -q '#slow' \"$f\"; then\n"
                  "  while [ ! -e \"" +
                      dir.filePath("go").toUtf8() +
                      "\" ]; do sleep 0.05; done\n"
                      "fi\n");
        // The module goes to the tool's working folder and holds "built" and a line feed, which
        // the tests look for in the mod folder.
        writeTool(dir.filePath("tools/q3asm"), "echo \"q3asm $*\"\necho built > qagame.qvm\n");
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix");
        store.beginGroup("Settings");
        store.setValue("comPath", dir.filePath("tools/q3lcc"));
        store.setValue("asmPath", dir.filePath("tools/q3asm"));
        store.setValue("RunEngineProgram",
                       test_support::fixturesDir() + "/engine/ioq3ded-stand-in");
        store.setValue("RunBasePath", dir.filePath("data"));
        store.setValue("RunBaseGame", "baseoa");
        store.setValue("RunHomePath", dir.filePath("engine home"));
        store.setValue("RunMap", "oa_dm1");
    }
    ~RunWindow() override {
        main.reset(); // its close writes the store
        // Cleared only after the window is gone, or its closing would leave settings behind for
        // the next test.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Tarnwix", "Tarnwix");
        store.clear();
    }
    void SetUp() override {
        main = std::make_unique<test_support::LoadedMainWindow>();
        // The answer has to be waiting before the menu click asks for a workspace file.
        dialogs->answerOpen({dir.filePath("my mod/my mod.tws")});
        test_support::clickMenu(**main, "mnuFileOW");
    }
    frmMain& window() { return **main; }
    const OutputLines& pane() {
        // Lets pending output reach the list first, so that polling callers see it grow.
        QCoreApplication::processEvents();
        return *qobject_cast<OutputLines*>(test_support::lstOut(window())->model());
    }
    // Gives the first row whose whole text matches, or -1. A result of 0 or more means the line is
    // there, and two results compared tell which line comes first.
    int lineOf(const QString& text) {
        const OutputLines& lines = pane();
        for (int i = 0; i < lines.lineCount(); ++i)
            if (lines.text(i) == text)
                return i;
        return -1;
    }
    bool waitForLine(const QString& text) {
        return test_support::waitUntil([&] { return lineOf(text) >= 0; }, 20000);
    }
    QString paneText() {
        QStringList all;
        // Each pane() call handles events and may add lines, so the count is asked for again on
        // every turn.
        for (int i = 0; i < pane().lineCount(); ++i)
            all << pane().text(i);
        return all.join('\n');
    }
    QStringList paneLines() {
        QStringList all;
        for (int i = 0; i < pane().lineCount(); ++i)
            all << pane().text(i);
        return all;
    }
    QString source(int i) const { return dir.filePath(QString("my mod/game/g_%1.c").arg(i)); }
    // A source changed after the module was built.
    void change(int i, const QByteArray& text) {
        // Two seconds ahead of now, so the source is newer even than a module built a moment ago.
        run_test::writeFile(source(i), text, QDateTime::currentDateTime().addSecs(2));
    }
    // Reads the module's time at each call, so the text changes after a rebuild. Keep the result
    // to look for an earlier run's line.
    QString runningLine(const QString& prefix = "Running") const {
        const QString qvm = dir.filePath("my mod/game/vm/qagame.qvm");
        return prefix + " your qagame.qvm (built " +
               QFileInfo(qvm).lastModified().toString("yyyy-MM-dd HH:mm:ss") + ")";
    }
    QAction* stopButton() {
        return window().findChild<QToolBar*>("cToolbar1")->findChild<QAction*>("tbStop");
    }
    QLineEdit* console() { return window().findChild<QLineEdit*>("txtConsole"); }
    // Sends real key events, so the command takes the same way as a user's, Return included.
    void type(const QString& command) {
        QTest::keyClicks(console(), command);
        QTest::keyClick(console(), Qt::Key_Return);
    }

    QTemporaryDir dir;
    test_support::ScopedScriptedDialogs dialogs;
    // Null until SetUp, and closed by the destructor's reset while the folder and the dialogs
    // still exist.
    std::unique_ptr<test_support::LoadedMainWindow> main;
};

} // namespace

TEST_F(RunWindow, F5BuildsRunsTakesConsoleCommandsAndShiftF5Stops) {
    ASSERT_NE(console(), nullptr);
    EXPECT_FALSE(console()->isEnabled()) << "no server runs yet";
    test_support::clickMenu(window(), "mnuBuildRun");
    const QString qvm = dir.filePath("my mod/game/vm/qagame.qvm");
    // The expected line contains the module's time, so the file must exist before the text can be
    // put together.
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(qvm); }, 20000))
        << paneText().toStdString();
    const QString running = "Running your qagame.qvm (built " +
                            QFileInfo(qvm).lastModified().toString("yyyy-MM-dd HH:mm:ss") + ")";
    ASSERT_TRUE(waitForLine(running)) << paneText().toStdString();
    EXPECT_EQ(pane().style(lineOf(running)), modbuild::LineStyle::Good);
    EXPECT_GE(lineOf("game: Build succeeded"), 0) << "the build's lines come first";
    EXPECT_LT(lineOf("game: Build succeeded"), lineOf(running));
    // The assembler's output has been copied from the sources' vm folder to the one below the
    // engine's home path.
    EXPECT_EQ(run_test::readBytes(dir.filePath("engine home/my mod/vm/qagame.qvm")), "built\n");

    ASSERT_TRUE(console()->isEnabled());
    type("addbot sarge 2");
    EXPECT_TRUE(waitForLine("broadcast: print \"Sarge entered the game\\n\""));
    type("map nosuchmap");
    const QString notFound = "Can't find map maps/nosuchmap.bsp";
    ASSERT_TRUE(waitForLine(notFound));
    // The server's complaint is marked as a failure, which makes it a stop for F4 below.
    EXPECT_EQ(pane().style(lineOf(notFound)), modbuild::LineStyle::Failed);

    // F4 goes to the server's error; its lines open no file.
    test_support::lstOut(window())->setCurrentIndex(QModelIndex());
    // With no current row the search starts afresh, and it passes over the plain and good lines to
    // reach the error.
    test_support::clickMenu(window(), "actNextMessage");
    EXPECT_EQ(test_support::lstOut(window())->currentIndex().row(), lineOf(notFound));
    // This line names a file in quotes, yet a double click on it must open no document.
    const QModelIndex found = pane().index(
        lineOf("File \"vm/qagame.qvm\" found at \"" + dir.filePath("engine home/my mod") + "\""));
    ASSERT_TRUE(found.isValid());
    emit test_support::lstOut(window())->doubleClicked(found);
    EXPECT_TRUE(test_support::mdiArea(window())->subWindowList().isEmpty());

    // Up brings back the last command sent, not the earlier "addbot sarge 2".
    QTest::keyClick(console(), Qt::Key_Up);
    EXPECT_EQ(console()->text(), QString("map nosuchmap"));
    console()->clear();

    test_support::clickMenu(window(), "mnuBuildStopRun");
    EXPECT_TRUE(waitForLine("The server was stopped."));
    EXPECT_FALSE(console()->isEnabled());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(RunWindow, ClosingTheWindowEndsTheServer) {
    const QString pidFile = dir.filePath("server.pid");
    // Set before the run because a child process gets its environment when it starts. The server
    // writes its process id to this file.
    qputenv("STANDIN_PID", pidFile.toLocal8Bit());
    test_support::clickMenu(window(), "mnuBuildRun");
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(pidFile); }, 20000));
    // Removed once the file is there, so that servers of later tests don't get it.
    qunsetenv("STANDIN_PID");
    const qint64 pid = run_test::readBytes(pidFile).trimmed().toLongLong();
    // Text that is no number, such as the "<missing>" of readBytes, converts to 0 and stops the
    // test here.
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(main->close());
    // The process may outlive close() by a moment, and with the window gone its id is the only way
    // left to watch it.
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(pid); }));
}

// F5 while the server runs builds below the console shown so far, and the
// console goes on below the build; F4 goes through the build's messages,
// then the server's errors.
TEST_F(RunWindow, AReloadBuildsBelowTheConsoleAndTheConsoleGoesOn) {
    test_support::clickMenu(window(), "mnuBuildRun");
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return QFile::exists(dir.filePath("my mod/game/vm/qagame.qvm")); }, 20000));
    // Kept as text now, because the reload rewrites the module and runningLine() then gives a
    // later time.
    const QString firstRun = runningLine();
    ASSERT_TRUE(waitForLine(firstRun)) << paneText().toStdString();
    type("map nosuchmap");
    const QString notFound = "Can't find map maps/nosuchmap.bsp";
    ASSERT_TRUE(waitForLine(notFound));

    change(2, "#warn\n");
    test_support::clickMenu(window(), "mnuBuildRun");
    // The expected line is put together anew at each poll, as the module gets its new time during
    // the wait.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return lineOf(runningLine("Loaded again: running")) >= 0; }, 20000))
        << paneText().toStdString();
    const QString warning = source(2) + ":1: warning: unused";
    // The first run's line and the console's stay above the build, and the reload's map command
    // follows only after the build has succeeded.
    EXPECT_TRUE(
        inOrder(paneLines(), {firstRun, "] map nosuchmap", notFound, "------ Building game ------",
                              "Compiling...", warning, "Done", "game: Build succeeded, 1 warning",
                              "map oa_dm1", runningLine("Loaded again: running")}));
    EXPECT_EQ(pane().style(lineOf(warning)), modbuild::LineStyle::Warning);

    QListView* list = test_support::lstOut(window());
    list->setCurrentIndex(QModelIndex());
    test_support::clickMenu(window(), "actNextMessage");
    // The build's warning comes first although the server's error stands higher in the pane.
    EXPECT_EQ(list->currentIndex().row(), lineOf(warning));
    auto* document = test_support::mdiArea(window())->activeSubWindow();
    ASSERT_NE(document, nullptr);
    // Going to the warning also opened the source it names.
    EXPECT_EQ(document->windowTitle(), source(2));
    test_support::clickMenu(window(), "actNextMessage");
    EXPECT_EQ(list->currentIndex().row(), lineOf(notFound));
    // After the last message F4 starts over: warning, server error, warning.
    test_support::clickMenu(window(), "actNextMessage");
    EXPECT_EQ(list->currentIndex().row(), lineOf(warning));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// The toolbar's Stop ends what runs: a reload's build (the server runs on),
// else the server; its tip says which.
TEST_F(RunWindow, TheStopButtonStopsTheBuildWhenOneRunsElseTheServer) {
    ASSERT_FALSE(stopButton()->isEnabled());
    test_support::clickMenu(window(), "mnuBuildRun");
    // An enabled console is the sign that the server runs, so the first build is over too.
    ASSERT_TRUE(test_support::waitUntil([&] { return console()->isEnabled(); }, 20000))
        << paneText().toStdString();
    EXPECT_TRUE(stopButton()->isEnabled());
    EXPECT_EQ(stopButton()->toolTip(), QString("Stop the server (Shift+F5)"));

    // The compiler waits on this source, so the build is sure to be still running while the button
    // is checked.
    change(1, "#slow\n");
    test_support::clickMenu(window(), "mnuBuildRun");
    ASSERT_TRUE(waitForLine("------ Building game ------"));
    ASSERT_TRUE(window().builds().isBuilding());
    EXPECT_EQ(stopButton()->toolTip(), QString("Stop the build (Ctrl+Pause)"));
    // With both a build and the server running, the button goes to the build.
    stopButton()->trigger();
    ASSERT_TRUE(waitForLine("game: Build stopped"));
    EXPECT_FALSE(window().builds().isBuilding());
    EXPECT_TRUE(console()->isEnabled()) << "the server runs on";
    // The start itself doesn't write this line, only a reload does, so its absence shows that the
    // old module stays in play.
    EXPECT_LT(lineOf("map oa_dm1"), 0) << "no reload after a stopped build";
    EXPECT_EQ(stopButton()->toolTip(), QString("Stop the server (Shift+F5)"));

    // The same button now ends the server, as no build is left to stop.
    stopButton()->trigger();
    EXPECT_TRUE(waitForLine("The server was stopped."));
    EXPECT_FALSE(stopButton()->isEnabled());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}
