// The build commands driven through the menus of the real main window, with a
// workspace of stand-in sources and stand-in tools run by the real rd.
#include "BuildTestFiles.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "mainwindow/OutputLines.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "modbuild/frmProps.h"
#include "platform/ScriptedDialogs.h"
#include "support/HeldProcess.h"
#include "support/InOrder.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/WorkspaceCommands.h"

#include "workspace/QtPrint.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace build_test;
using test_support::inOrder;

namespace {

// A mod with three files per module, a source and a resource script, and
// stand-ins for the compiler (which fails on a source holding "#error") and
// the assembler.
class FixtureMod {
public:
    FixtureMod() {
        for (const char* module : {"cgame", "game", "ui"})
            for (int i = 1; i <= 3; ++i)
                writeFile(QString("%1/%2/%2_%3.c").arg(root(), module).arg(i),
                          "int vmMain(void) { return 0; }\n");
        writeFile(root() + "/src/main.c", "int main(void) { return 0; }\n");
        writeFile(root() + "/src/app.rc", "1 ICON app.ico\n");
        writeTool(tool("q3lcc"), "for f; do :; done\n"
                                 "echo \"q3lcc $f\"\n"
                                 "n=$(grep -n '#error' \"$f\" | cut -d: -f1)\n"
                                 "if [ -n \"$n\" ]; then\n"
                                 "  echo \"$f:$n: #error stop\" >&2; exit 1\n"
                                 "fi\n");
        writeTool(tool("q3asm"), "echo \"q3asm $* in $(pwd)\"\n");
        writeTool(tool("cc"), "echo \"cc $*\"\n");
        writeTool(tool("rc"), "echo \"rc $*\"\n");
        writeTool(tool("ld"), "echo \"ld $*\"\n");
    }
    QString root() const { return dir.path(); }
    QString file(const char* module, int i) const {
        return QString("%1/%2/%2_%3.c").arg(root(), module).arg(i);
    }
    QString tool(const char* name) const { return dir.path() + "/tools/" + name; }

    // The workspace file lists the three modules (and, when asked, the other
    // sources), written for wherever the fixture lies.
    QString workspaceFile(bool withOtherSources) const {
        QByteArray text;
        for (const auto& [key, module] :
             {std::pair{"CAME=", "cgame"}, std::pair{"GAME=", "game"}, std::pair{"USER=", "ui"}})
            for (int i = 1; i <= 3; ++i)
                text += key + file(module, i).toUtf8() + "\r\n";
        if (withOtherSources)
            text += "SOUR=" + root().toUtf8() + "/src/main.c\r\nRESC=" + root().toUtf8() +
                    "/src/app.rc\r\n";
        text += "\r\n";
        const QString path = root() + "/mod.tws";
        writeFile(path, text);
        return path;
    }

private:
    QTemporaryDir dir;
};

class BuildMenus : public ::testing::Test {
protected:
    void SetUp() override {
        main->settings().comPath = mod.tool("q3lcc");
        main->settings().asmPath = mod.tool("q3asm");
    }
    void open(bool withOtherSources = false) {
        dialogs->answerOpen({mod.workspaceFile(withOtherSources)});
        menu("mnuFileOW");
        ASSERT_TRUE(main->workspace().WrkspcOpen());
    }
    void menu(const char* name) { test_support::clickMenu(*main, name); }
    // A build command, run to its end.
    void build(const char* name) {
        menu(name);
        ASSERT_TRUE(
            test_support::waitUntil([this] { return !main->builds().isBuilding(); }, 60000));
    }
    QStringList output() const { return items(*test_support::lstOut(*main)); }
    // Lines put into the pane as an earlier command left them.
    void earlierLine(const QString& text) const {
        auto* lines = qobject_cast<OutputLines*>(test_support::lstOut(*main)->model());
        lines->append(text, modbuild::LineStyle::Plain);
        lines->flush();
    }
    QString currentLine() const {
        return test_support::lstOut(*main)->currentIndex().data().toString();
    }
    QByteArray compileLine(const QString& file) const {
        return (mod.tool("q3lcc") + " -DQ3_VM -S -Wf-target=bytecode -Wf-g -I" + mod.root() +
                "/cgame -I" + mod.root() + "/game -I" + mod.root() + "/ui " + file + "\r\n" +
                "@if errorlevel 1 goto quit\r\n")
            .toUtf8();
    }

    test_support::ScopedScriptedDialogs dialogs;
    FixtureMod mod;
    test_support::LoadedMainWindow main;
};

} // namespace

TEST_F(BuildMenus, CgameBuildWritesItsBatchAndShowsEveryToolLineThenDone) {
    open();
    earlierLine("earlier output");
    build("mnuBuildcgameQVM");

    QByteArray expected = "cd " + mod.root().toUtf8() + "/cgame\r\nmkdir vm\r\ncd vm\r\n";
    for (const char* shared :
         {"bg_misc.c", "bg_pmove.c", "bg_slidemove.c", "bg_lib.c", "q_math.c", "q_shared.c"})
        expected += compileLine(mod.root() + "/game/" + shared);
    for (int i = 1; i <= 3; ++i)
        expected += compileLine(mod.file("cgame", i));
    expected += mod.tool("q3asm").toUtf8() + " -f ../cgame\r\ncd ..\r\n\r\n";
    EXPECT_EQ(readBytes(mod.root() + "/cgame/twscom.bat"), expected);
    EXPECT_TRUE(QFile::exists(mod.root() + "/cgame/tws.err")) << "beside the batch";
    EXPECT_TRUE(QDir(mod.root() + "/cgame/vm").exists());

    // The stand-in compiler fails on the missing shared sources, so make them.
    for (const char* shared :
         {"bg_misc.c", "bg_pmove.c", "bg_slidemove.c", "bg_lib.c", "q_math.c", "q_shared.c"})
        writeFile(mod.root() + "/game/" + shared, "int shared;\n");
    build("mnuBuildcgameQVM");
    const QStringList shown = output();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.first(), "Compiling...");
    EXPECT_EQ(shown.last(), "Done");
    EXPECT_FALSE(shown.contains("earlier output"));
    EXPECT_TRUE(inOrder(shown, {"q3lcc " + mod.root() + "/game/bg_misc.c",
                                "q3lcc " + mod.root() + "/game/q_shared.c",
                                "q3lcc " + mod.file("cgame", 1), "q3lcc " + mod.file("cgame", 3),
                                "q3asm -f ../cgame in " + mod.root() + "/cgame/vm"}));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(BuildMenus, ACompileErrorShowsInRedStopsTheAssemblerAndOpensAtItsLine) {
    open();
    const QString broken = mod.file("game", 2);
    writeFile(broken, "int a;\n#error broken\nint b;\n");
    build("mnuBuildgameQVM");
    const QStringList shown = output();
    const QString message = broken + ":2: #error stop";
    EXPECT_TRUE(
        inOrder(shown, {"Compiling...", "q3lcc " + mod.file("game", 1), "q3lcc " + broken, message,
                        "The system cannot find the batch label specified - quit", "Done"}));
    EXPECT_FALSE(shown.contains("q3lcc " + mod.file("game", 3)));
    for (const QString& line : shown)
        EXPECT_FALSE(line.startsWith("q3asm")) << line.toStdString();

    // The failed step's output in red (the stand-in's own line, its message
    // and the label line), nothing else; the result in the status bar.
    const QStringList red = itemsIn(*test_support::lstOut(*main), QColor(Qt::red));
    EXPECT_EQ(red, (QStringList{"q3lcc " + broken, message,
                                "The system cannot find the batch label specified - quit"}));
    QLabel* result = main->findChild<QLabel*>("lblBuildResult");
    EXPECT_EQ(result->text(), "Build failed");
    EXPECT_TRUE(result->isVisible());

    // F4 goes to the message and opens its file at the line; a double-click
    // on it comes back to the same window.
    QTest::keyClick(test_support::lstOut(*main), Qt::Key_F4);
    EXPECT_EQ(currentLine(), message);
    auto* document = qobject_cast<frmDocument*>(test_support::mdiArea(*main)->activeSubWindow());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowTitle(), broken);
    EXPECT_EQ(document->code->CurrentLine(), 2);
    document->code->setSelStart(0);
    QListView* list = test_support::lstOut(*main);
    const QPoint at = list->visualRect(list->currentIndex()).center();
    QTest::mouseClick(test_support::lstOut(*main)->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(test_support::lstOut(*main)->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(test_support::mdiArea(*main)->subWindowList().size(), 1);
    EXPECT_EQ(test_support::mdiArea(*main)->activeSubWindow(), document);
    EXPECT_EQ(document->code->CurrentLine(), 2);
    // Shift+F4 from there wraps round to the same, only, message.
    QTest::keyClick(test_support::lstOut(*main), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(currentLine(), message);

    // The next command takes the result away.
    menu("mnuWindowCascade");
    EXPECT_FALSE(result->isVisible());
}

// Each way to a message (double-click, F4, Shift+F4) puts the caret on its
// line, shows the line about a third down the view and leaves the keyboard in
// the document, not in the list.
TEST_F(BuildMenus, AJumpToAMessageShowsItsLineAThirdDownWithTheKeyboardInIt) {
    open();
    const QString broken = mod.file("game", 2);
    QByteArray text;
    for (int line = 1; line <= 400; ++line)
        text += line == 300 ? QByteArray("#error broken\n")
                            : "int v" + QByteArray::number(line) + ";\n";
    writeFile(broken, text);
    build("mnuBuildgameQVM");
    const QString message = broken + ":300: #error stop";
    ASSERT_TRUE(output().contains(message));
    QListView* list = test_support::lstOut(*main);
    const auto doubleClick = [&] {
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, message, 1, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        list->scrollTo(found.first());
        const QPoint at = list->visualRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    const struct {
        const char* how;
        std::function<void()> jump;
    } jumps[] = {
        {"double-click", doubleClick},
        {"F4", [&] { QTest::keyClick(list, Qt::Key_F4); }},
        {"Shift+F4", [&] { QTest::keyClick(list, Qt::Key_F4, Qt::ShiftModifier); }},
    };
    main->activateWindow();
    for (const auto& j : jumps) {
        if (auto* open =
                qobject_cast<frmDocument*>(test_support::mdiArea(*main)->activeSubWindow()))
            open->code->setSelStart(0);
        list->setFocus();
        ASSERT_TRUE(test_support::waitUntil([&] { return list->hasFocus(); }));
        j.jump();
        auto* document =
            qobject_cast<frmDocument*>(test_support::mdiArea(*main)->activeSubWindow());
        ASSERT_NE(document, nullptr) << j.how;
        ASSERT_TRUE(test_support::waitUntil([&] { return !document->code->PassRunning(); }));
        editor::RichTextBox* box = document->code->RTFBox();
        EXPECT_EQ(document->code->CurrentLine(), 300) << j.how;
        EXPECT_TRUE(test_support::waitUntil([&] { return box->hasFocus(); })) << j.how;

        const int rows = box->viewport()->height() / box->fontMetrics().lineSpacing();
        const int row = 299 - box->firstVisibleLine();
        EXPECT_GE(row, rows / 4) << j.how << ", " << rows << " rows";
        EXPECT_LE(row, rows / 2) << j.how << ", " << rows << " rows";

        QTest::keyClicks(QApplication::focusWidget(), "x");
        EXPECT_EQ(box->documentText(box->toDocPos(box->lineIndex(299)),
                                    box->toDocPos(box->lineIndex(299)) + 8),
                  QString("x#error "))
            << j.how;
        document->code->Undo();
    }
    EXPECT_EQ(test_support::mdiArea(*main)->subWindowList().size(), 1);
}

TEST_F(BuildMenus, UiAndGameBatchesCompileTheirOwnSharedSources) {
    open();
    build("mnuBuilduiQVM");
    QByteArray ui = "cd " + mod.root().toUtf8() + "/ui\r\nmkdir vm\r\ncd vm\r\n";
    for (const char* shared : {"bg_misc.c", "bg_lib.c", "q_math.c", "q_shared.c"})
        ui += compileLine(mod.root() + "/game/" + shared);
    for (int i = 1; i <= 3; ++i)
        ui += compileLine(mod.file("ui", i));
    ui += mod.tool("q3asm").toUtf8() + " -f ../ui\r\ncd ..\r\n\r\n";
    EXPECT_EQ(readBytes(mod.root() + "/ui/twscom.bat"), ui);

    build("mnuBuildgameQVM");
    QByteArray game = "cd " + mod.root().toUtf8() + "/game\r\nmkdir vm\r\ncd vm\r\n";
    for (int i = 1; i <= 3; ++i)
        game += compileLine(mod.file("game", i));
    game += mod.tool("q3asm").toUtf8() + " -f ../game\r\ncd ..\r\n\r\n";
    EXPECT_EQ(readBytes(mod.root() + "/game/twscom.bat"), game);
    EXPECT_EQ(output().last(), "Done");
}

TEST_F(BuildMenus, ExeBuildCompilesResourcesAndLinksBesideTheFirstSource) {
    open(true);
    main->settings().comPath = mod.tool("cc");
    main->settings().params = "-c";
    main->settings().lrcPath = mod.tool("rc");
    main->settings().lnkPath = mod.tool("ld");
    main->settings().lnkparams = "-o app";
    main->settings().objOBJ = false;
    build("mnuBuildEXE");
    const QString src = mod.root() + "/src";
    EXPECT_EQ(readBytes(src + "/twscom.bat"),
              ("cd " + src + "\r\n" + mod.tool("cc") + " -c " + src + "/main.c \r\n" +
               mod.tool("rc") + "  " + src + "/app.rc\r\n" + mod.tool("ld") + " -o app " + src +
               "/main.o " + src + "/app.res \r\n\r\n")
                  .toUtf8());
    EXPECT_TRUE(
        inOrder(output(), {"Compiling...", "cc -c " + src + "/main.c", "rc " + src + "/app.rc",
                           "ld -o app " + src + "/main.o " + src + "/app.res", "Done"}));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(BuildMenus, WithoutAWorkspaceOrModuleFilesOnlyAMessageShows) {
    earlierLine("kept");
    for (const char* command :
         {"mnuBuildcgameQVM", "mnuBuildgameQVM", "mnuBuilduiQVM", "mnuBuildEXE", "mnuBuildQ2"})
        menu(command);
    ASSERT_EQ(dialogs->messages().size(), 5);
    for (const auto& message : dialogs->messages()) {
        EXPECT_EQ(message.text, "You need to have a Workspace Loaded");
        EXPECT_EQ(message.icon, platform::MsgIcon::None);
        EXPECT_EQ(message.buttons, platform::MsgButtons::OK);
    }
    EXPECT_EQ(output(), QStringList{"kept"});

    // An open workspace without other sources, and a Quake III one, which
    // holds no Quake 2 game.
    open();
    dialogs->calls.clear();
    build("mnuBuildEXE");
    menu("mnuBuildQ2");
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[0].text,
              "The EXE/DLL build has no source files in the workspace.");
    EXPECT_EQ(dialogs->messages()[1].text,
              "Build gamex86.dll needs a Quake 2 game in the workspace: its q2game.bat in the "
              "game folder or beside the first other source.");
    EXPECT_EQ(output(), QStringList{"kept"});
    EXPECT_FALSE(QFile::exists("/twscom.bat"));
    EXPECT_FALSE(QFile::exists(mod.root() + "/cgame/twscom.bat"));
}

// A Quake 2 game's folder holds its own q2game.bat: the build runs it from
// there as q2com.bat, through rd, its output in the pane.
TEST_F(BuildMenus, Quake2BuildRunsTheGamesOwnBatchFromItsFolder) {
    writeFile(mod.root() + "/game/q2game.bat", "@echo building gamex86\r\necho done\r\n");
    open();
    build("mnuBuildQ2");
    EXPECT_EQ(readBytes(mod.root() + "/game/q2com.bat"),
              "cd " + mod.root().toUtf8() + "/game\r\n@echo building gamex86\r\necho done\r\n");
    EXPECT_TRUE(inOrder(output(), {"Compiling...", "building gamex86", "done", "Done"}));
    EXPECT_EQ(main->findChild<QLabel*>("lblBuildResult")->text(), "Build succeeded");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(BuildMenus, WhileABuildRunsItsCommandsAreDisabledAndCtrlBreakStopsIt) {
    open();
    // A compile that never ends, with a tool of its own beside it.
    writeTool(mod.tool("q3lcc"), "sleep 300 & echo $! > \"" + mod.root().toUtf8() +
                                     "/tool.pid\"\nwhile :; do sleep 1; done\n");
    const char* const commands[] = {"mnuBuildcgameQVM", "mnuBuildgameQVM", "mnuBuilduiQVM",
                                    "mnuBuildEXE", "mnuBuildQ2"};
    QAction* stop = main->findChild<QAction*>("tbStop");
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isEnabled());
    menu("mnuBuildcgameQVM");
    ASSERT_TRUE(main->builds().isBuilding());
    for (const char* command : commands)
        EXPECT_FALSE(main->menuAction(command)->isEnabled()) << command;
    EXPECT_TRUE(stop->isEnabled());
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(mod.root() + "/tool.pid"); }));
    const qint64 tool = readBytes(mod.root() + "/tool.pid").trimmed().toLongLong();

    QTest::keyClick(test_support::lstOut(*main), Qt::Key_Pause, Qt::ControlModifier);
    EXPECT_FALSE(main->builds().isBuilding());
    EXPECT_EQ(output().mid(output().size() - 2), (QStringList{"Build stopped", "Done"}));
    EXPECT_EQ(main->findChild<QLabel*>("lblBuildResult")->text(), "Build stopped");
    for (const char* command : commands)
        EXPECT_TRUE(main->menuAction(command)->isEnabled()) << command;
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
    EXPECT_TRUE(dialogs->messages().isEmpty());

    // The toolbar button stops a build as well.
    menu("mnuBuildgameQVM");
    ASSERT_TRUE(main->builds().isBuilding());
    stop->trigger();
    EXPECT_FALSE(main->builds().isBuilding());
    EXPECT_EQ(output().last(), "Done");
}

TEST_F(BuildMenus, PropertiesOpensOneDialogOnTheMainWindowSettings) {
    menu("mnuFileProperties");
    frmProps* props = main->findChild<frmProps*>("frmProps");
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->isVisible());
    EXPECT_FALSE(props->isModal());
    EXPECT_EQ(props->findChild<QLineEdit*>("txtftppath")->text(), mod.tool("q3lcc"));

    QAction* toolbarButton = main->findChild<QAction*>("tbProperties");
    ASSERT_NE(toolbarButton, nullptr);
    toolbarButton->trigger();
    EXPECT_EQ(main->findChildren<frmProps*>().size(), 1) << "the open dialog is brought up";

    QLineEdit* compiler = props->findChild<QLineEdit*>("txtftppath");
    compiler->setText("/usr/local/bin/q3lcc");
    QTest::mouseClick(props->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(main->settings().comPath, "/usr/local/bin/q3lcc");
    QTRY_VERIFY(main->findChild<frmProps*>() == nullptr);

    main->settings().comPath = "/reloaded";
    toolbarButton->trigger();
    props = main->findChild<frmProps*>();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->findChild<QLineEdit*>("txtftppath")->text(), "/reloaded");
}

// The main window as main makes it (deleted on close), closed while a build
// runs a slow tool that has started one of its own, which outlives it.
TEST(BuildClose, ClosingTheMainWindowDuringABuildEndsItsProcessesAndCloses) {
    test_support::ScopedScriptedDialogs dialogs;
    FixtureMod mod;
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<frmMain> window(main);
    main->Form_Load();
    const QString pidFile = mod.root() + "/tool.pid";
    writeTool(mod.tool("q3lcc"), "sleep 300 & echo $! > \"" + pidFile.toUtf8() + "\"\nsleep 2\n");
    main->settings().comPath = mod.tool("q3lcc");
    dialogs->answerOpen({mod.workspaceFile(false)});
    test_support::clickMenu(*main, "mnuFileOW");

    // File > Exit as soon as the tool runs, from the event loop the build
    // leaves running.
    qint64 tool = 0;
    QTimer exitOnceRunning;
    QObject::connect(&exitOnceRunning, &QTimer::timeout, [&] {
        if (tool || QFile(pidFile).size() == 0)
            return;
        tool = readBytes(pidFile).trimmed().toLongLong();
        window->menuAction("mnuFileExit")->trigger();
    });
    exitOnceRunning.start(10);
    test_support::clickMenu(*main, "mnuBuildcgameQVM");
    EXPECT_TRUE(test_support::waitUntil([&] { return window.isNull(); }, 60000));
    ASSERT_NE(tool, 0);
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// The main window deleted outright while a build runs: the build ends as its
// commands go, and says so through the output pane, which is still there.
TEST(BuildClose, DeletedDuringABuildTheBuildEndsThroughTheOutputPaneStillThere) {
    test_support::ScopedScriptedDialogs dialogs;
    FixtureMod mod;
    auto* main = new frmMain;
    main->Form_Load();
    const QString pidFile = mod.root() + "/tool.pid";
    writeTool(mod.tool("q3lcc"),
              "sleep 300 & echo $! > \"" + pidFile.toUtf8() + "\"\nwhile :; do sleep 1; done\n");
    main->settings().comPath = mod.tool("q3lcc");
    dialogs->answerOpen({mod.workspaceFile(false)});
    test_support::clickMenu(*main, "mnuFileOW");
    test_support::clickMenu(*main, "mnuBuildcgameQVM");
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile(pidFile).size() > 0; }));
    const qint64 tool = readBytes(pidFile).trimmed().toLongLong();

    QStringList shown;
    QAbstractItemModel* lines = test_support::lstOut(*main)->model();
    QObject::connect(lines, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row)
                             shown << lines->index(row, 0).data().toString();
                     });
    delete main;
    EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"Build stopped", "Done"}));
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// The same close while rd cannot be collected, as when a tool hangs in the
// kernel: the window closes all the same.
TEST(BuildClose, TheWindowClosesThoughRdCannotBeCollected) {
    test_support::ScopedScriptedDialogs dialogs;
    FixtureMod mod;
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<frmMain> window(main);
    main->Form_Load();
    const QString pidFile = mod.root() + "/rd.pid";
    writeTool(mod.tool("q3lcc"), "echo $PPID > \"" + pidFile.toUtf8() + "\"\nsleep 300\n");
    main->settings().comPath = mod.tool("q3lcc");
    dialogs->answerOpen({mod.workspaceFile(false)});
    test_support::clickMenu(*main, "mnuFileOW");
    test_support::clickMenu(*main, "mnuBuildcgameQVM");
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile(pidFile).size() > 0; }, 60000));
    const qint64 rd = readBytes(pidFile).trimmed().toLongLong();
    test_support::HeldProcess hold(rd);
    if (!hold.held()) {
        window->close();
        GTEST_SKIP() << "this system does not let a test trace its own child";
    }
    test_support::clickMenu(*window, "mnuFileExit");
    EXPECT_TRUE(test_support::waitUntil([&] { return window.isNull(); }, 60000));
    EXPECT_TRUE(test_support::processAlive(rd)) << "the window did not wait for it";
    hold.letGo();
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(rd); }, 20000));
}
