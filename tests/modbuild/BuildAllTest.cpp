// Build All and the active document's module build through the real main
// window, with stand-in tools run by the real rd.
#include "BuildTestFiles.h"
#include "commands/CommandRegistry.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "platform/ScriptedDialogs.h"
#include "support/InOrder.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/WorkspaceCommands.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace build_test;
using test_support::inOrder;

namespace {

// Three files per module and the game folder's shared sources; the stand-in
// compiler fails on a file holding "#error", warns of one holding "#warn"
// and waits on one holding "#slow".
class BuildAll : public ::testing::Test {
protected:
    // Writes the sources, the workspace file listing them and the two tools, then points the
    // settings at the tools and opens the workspace through the menu. The files have to come
    // first, since opening the workspace reads the list. Tests change single sources afterwards,
    // before they start a build.
    void SetUp() override {
        QByteArray tws;
        for (const auto& [key, module] :
             {std::pair{"CAME=", "cgame"}, std::pair{"GAME=", "game"}, std::pair{"USER=", "ui"}})
            for (int i = 1; i <= 3; ++i) {
                writeFile(file(module, i), "int vmMain(void) { return 0; }\n");
                tws += key + file(module, i).toUtf8() + "\r\n";
            }
        // These lie in the game folder but are not listed in the workspace file.
        for (const char* shared :
             {"bg_misc.c", "bg_pmove.c", "bg_slidemove.c", "bg_lib.c", "q_math.c", "q_shared.c"})
            writeFile(dir.filePath(QString("game/") + shared), "int shared;\n");
        writeFile(dir.filePath("mod.tws"), tws + "\r\n");
        // The empty loop leaves the last argument in f, which is the source file. Messages go to
        // the error output and the q3lcc line to the normal one. A warning still ends in success,
        // while an error exits with 1 before the last line is printed.
        writeTool(dir.filePath("tools/q3lcc"), "for f; do :; done\n"
                                               "grep -q '#slow' \"$f\" && sleep 60\n"
                                               "grep -q '#warn' \"$f\" &&"
                                               " echo \"$f:1: warning: unused\" >&2\n"
                                               "if grep -q '#error' \"$f\"; then\n"
                                               "  echo \"$f:1: #error stop\" >&2; exit 1\n"
                                               "fi\n"
                                               "echo \"q3lcc $f\"\n");
        writeTool(dir.filePath("tools/q3asm"), "echo \"q3asm $*\"\n");
        main->settings().comPath = dir.filePath("tools/q3lcc");
        main->settings().asmPath = dir.filePath("tools/q3asm");
        // The answer must be queued before the command, which asks for the file while it runs.
        dialogs->answerOpen({dir.filePath("mod.tws")});
        test_support::clickMenu(*main, "mnuFileOW");
        ASSERT_TRUE(main->workspace().WrkspcOpen());
    }
    QString file(const char* module, int i) const {
        return dir.filePath(QString("%1/%1_%2.c").arg(module).arg(i));
    }
    // The batch file in a module's folder shows that its build was started. It stays there after
    // the build, so it tells nothing about a second build of the same module.
    bool batchWritten(const char* module) const {
        return QFile::exists(dir.filePath(QString(module) + "/twscom.bat"));
    }
    // Returns at once when nothing is building, so it must come after the command that starts a
    // build. A timeout ends only this helper; the test goes on and fails at its own checks.
    void waitForTheEnd() {
        ASSERT_TRUE(
            test_support::waitUntil([this] { return !main->builds().isBuilding(); }, 60000));
    }
    QStringList output() const { return items(*test_support::lstOut(*main)); }
    QString result() const { return main->findChild<QLabel*>("lblBuildResult")->text(); }
    QString currentLine() const {
        return test_support::lstOut(*main)->currentIndex().data().toString();
    }
    // The file the active document shows, and its caret's line.
    QString activeDocument() const {
        // The cast gives null when no window is active or the active one is no document, and the
        // result is then an empty string.
        auto* document =
            qobject_cast<frmDocument*>(test_support::mdiArea(*main)->activeSubWindow());
        return document ? QString("%1:%2")
                              .arg(document->windowTitle())
                              .arg(document->code->CurrentLine())
                        : QString();
    }

    // Members are destroyed in reverse order: the main window goes first, then the dialogs it may
    // use, and the folder with its files last.
    QTemporaryDir dir;
    test_support::ScopedScriptedDialogs dialogs;
    test_support::LoadedMainWindow main;
};

} // namespace

TEST_F(BuildAll, F7BuildsTheThreeModulesInTurnAndSaysSoForEach) {
    test_support::clickMenu(*main, "mnuBuildAllQVM");
    // Checked without waiting, so the command has to be disabled by the time the click returns.
    EXPECT_FALSE(main->commandRegistry().isEnabled("mnuBuildAllQVM"));
    waitForTheEnd();
    for (const char* module : {"cgame", "game", "ui"})
        EXPECT_TRUE(batchWritten(module)) << module;
    const QStringList shown = output();
    ASSERT_GE(shown.size(), 3);
    // The summary comes after all the output, one line for each module in build order.
    EXPECT_EQ(
        shown.mid(shown.size() - 3),
        QStringList({"cgame: Build succeeded", "game: Build succeeded", "ui: Build succeeded"}));
    EXPECT_TRUE(shown.contains("q3lcc " + file("ui", 3)));
    EXPECT_EQ(result(), QString("Build succeeded: cgame, game, ui"));
    EXPECT_TRUE(main->commandRegistry().isEnabled("mnuBuildAllQVM"));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(BuildAll, TheFirstFailedModuleEndsTheRun) {
    // Breaks the middle module, so that one module has succeeded before the failure and one is
    // left that must not start.
    writeFile(file("game", 2), "#error broken\n");
    test_support::clickMenu(*main, "mnuBuildAllQVM");
    waitForTheEnd();
    EXPECT_FALSE(batchWritten("ui"));
    const QStringList shown = output();
    EXPECT_TRUE(shown.contains(file("game", 2) + ":1: #error stop"));
    // The last two lines are the whole summary: the module that was never started gets no line.
    EXPECT_EQ(shown.mid(shown.size() - 2),
              QStringList({"cgame: Build succeeded", "game: Build failed"}));
    EXPECT_EQ(result(), QString("Build failed: game"));
}

TEST_F(BuildAll, StopEndsTheWholeRun) {
    // The compiler sleeps 60 seconds on this file, which keeps the first module building until the
    // stop command arrives.
    writeFile(file("cgame", 1), "#slow\n");
    test_support::clickMenu(*main, "mnuBuildAllQVM");
    // Waiting for both conditions makes sure that the run is really under way, with the first
    // module started, before it is stopped.
    ASSERT_TRUE(test_support::waitUntil([this] {
        return main->commandRegistry().isEnabled("actStopBuild") && batchWritten("cgame");
    }));
    test_support::clickMenu(*main, "actStopBuild");
    waitForTheEnd();
    // Stopping must end the sequence too, and not just move on to the next module.
    EXPECT_FALSE(batchWritten("game"));
    EXPECT_EQ(output().last(), QString("cgame: Build stopped"));
    EXPECT_EQ(result(), QString("Build stopped: cgame"));
}

TEST_F(BuildAll, CtrlF7BuildsTheActiveDocumentsModule) {
    main->OpenDocument(file("ui", 2));
    test_support::clickMenu(*main, "mnuBuildModuleQVM");
    waitForTheEnd();
    EXPECT_TRUE(batchWritten("ui"));
    EXPECT_FALSE(batchWritten("cgame"));
    EXPECT_FALSE(batchWritten("game"));
    EXPECT_EQ(result(), QString("Build succeeded"));

    // A header of the game folder that no list holds.
    writeFile(dir.filePath("game/g_local.h"), "#define G 1\n");
    // The module has to come from the folder here, as the file is in no list. The earlier check
    // that game had no batch file makes the one below proof of this build.
    main->OpenDocument(dir.filePath("game/g_local.h"));
    test_support::clickMenu(*main, "mnuBuildModuleQVM");
    waitForTheEnd();
    EXPECT_TRUE(batchWritten("game"));

    writeFile(dir.filePath("notes.txt"), "notes\n");
    main->OpenDocument(dir.filePath("notes.txt"));
    test_support::clickMenu(*main, "mnuBuildModuleQVM");
    // No build starts for a file outside the three folders, so there is nothing to wait for and
    // the message must already be there.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages().first().text,
              QString("notes.txt belongs to none of the cgame, game and ui modules."));
}

// Each module's output stays in the pane under a line naming it, and F4 goes
// through the messages of all of them: the errors, then the warnings.
TEST_F(BuildAll, EveryModulesOutputStaysUnderItsNameAndF4ReachesAllTheirMessages) {
    writeFile(file("cgame", 2), "#warn\n");
    writeFile(file("game", 3), "#warn\n");
    writeFile(file("ui", 1), "#error\n");
    // Leaves output from an earlier build in the pane. If Build All did not clear it,
    // "Compiling..." would be counted four times and not three.
    test_support::clickMenu(*main, "mnuBuildcgameQVM");
    waitForTheEnd();
    test_support::clickMenu(*main, "mnuBuildAllQVM");
    waitForTheEnd();
    const QString cgameWarning = file("cgame", 2) + ":1: warning: unused";
    const QString gameWarning = file("game", 3) + ":1: warning: unused";
    const QString uiError = file("ui", 1) + ":1: #error stop";
    const QStringList shown = output();
    EXPECT_EQ(shown.first(), QString("------ Building cgame ------")) << "cleared once, first";
    EXPECT_EQ(shown.count("Compiling..."), 3);
    // Only the order of these lines matters; others may stand between them, such as the compiler's
    // lines for the remaining files.
    EXPECT_TRUE(
        inOrder(shown, {"------ Building cgame ------", "Compiling...", "q3lcc " + file("cgame", 1),
                        cgameWarning, "Done", "------ Building game ------", "Compiling...",
                        gameWarning, "Done", "------ Building ui ------", "Compiling...", uiError,
                        "Done", "cgame: Build succeeded, 1 warning",
                        "game: Build succeeded, 1 warning", "ui: Build failed"}));
    EXPECT_EQ(result(), QString("Build failed: ui"));

    QListView* list = test_support::lstOut(*main);
    // With no current line, the first F4 has to start from the beginning of the messages.
    list->setCurrentIndex(QModelIndex());
    // The error comes first although its module was built last. The fourth stop is the first
    // again, which shows that F4 wraps after the last warning.
    const QStringList stops[] = {{uiError, file("ui", 1) + ":1"},
                                 {cgameWarning, file("cgame", 2) + ":1"},
                                 {gameWarning, file("game", 3) + ":1"},
                                 {uiError, file("ui", 1) + ":1"}};
    for (const QStringList& stop : stops) {
        QTest::keyClick(list, Qt::Key_F4);
        EXPECT_EQ(currentLine(), stop[0]);
        EXPECT_EQ(activeDocument(), stop[1]);
    }
    // Going back from the first message wraps as well, to the last one.
    QTest::keyClick(list, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(currentLine(), gameWarning);

    // A double-click on the first module's message opens its file.
    main->OpenDocument(file("game", 1));
    emit list->doubleClicked(list->model()->index(int(shown.indexOf(cgameWarning)), 0));
    EXPECT_EQ(activeDocument(), file("cgame", 2) + ":1");

    // A module built on its own has the pane to itself.
    test_support::clickMenu(*main, "mnuBuildgameQVM");
    waitForTheEnd();
    // The first line is no heading this time: a single module's build clears the pane and names no
    // module.
    EXPECT_EQ(output().first(), QString("Compiling..."));
    EXPECT_EQ(output().count("Compiling..."), 1);
    EXPECT_FALSE(output().contains(cgameWarning));
}
