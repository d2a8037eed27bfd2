// The ioquake3 example: prepare-mod.sh lays out a mod from a small tree of
// ioquake3's layout, and its three modules build through the real menus, with
// stand-in tools, from a program folder and a mod folder that both hold
// blanks.
#include "BuildTestFiles.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/QtPrint.h"
#include "workspace/WorkspaceCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using build_test::readBytes;
using build_test::writeTool;

namespace {

const char* const kFixture = TARNWIX_FIXTURES_DIR "/ioq3-layout";

QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Runs this test again from a copy of the program folder whose path holds
// two blanks in a row; true when the copy passed.
::testing::AssertionResult passesFromAFolderWithBlanks(const QTemporaryDir& dir) {
    const QString folder = dir.filePath("Tarn  Wix");
    QDir().mkpath(folder);
    const QString self = QCoreApplication::applicationFilePath();
    const QString copy = folder + '/' + QFileInfo(self).fileName();
    QStringList files{self, platform::programFile("rd")};
    for (const QFileInfo& data :
         QDir(platform::programFolder()).entryInfoList({"*.stx", "*.txt"}, QDir::Files))
        files << data.filePath();
    for (const QString& file : files)
        if (!QFile::copy(file, folder + '/' + QFileInfo(file).fileName()))
            return ::testing::AssertionFailure() << "cannot copy " << file.toStdString();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(copy, {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    if (!child.waitForFinished(240000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return ::testing::AssertionFailure() << child.readAll().toStdString();
    const QByteArray output = child.readAll();
    if (!output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionFailure() << output.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Ioq3Example, AModLaidOutFromIoquake3BuildsAllThreeModules) {
    QTemporaryDir dir;
    if (!platform::programFolder().contains("  ")) {
        EXPECT_TRUE(passesFromAFolderWithBlanks(dir));
        return;
    }
    test_support::ScopedScriptedDialogs dialogs;
    const QString mod = dir.filePath("my  mod");
    QProcess script;
    script.start("sh", {TARNWIX_SOURCE_DIR "/examples/ioq3/prepare-mod.sh", kFixture, mod});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    EXPECT_EQ(script.readAllStandardOutput().trimmed(), (mod + "/mod.tws").toUtf8());

    // The module lists in ioquake3's order; the shared sources the cgame and
    // ui builds compile from the game folder are listed under game only; no
    // DLL stubs, no file the QVM build leaves out.
    const QString code = mod + "/code";
    QStringList workspace;
    for (const char* file : {"g_main", "ai_main", "bg_misc", "bg_pmove", "bg_slidemove", "bg_lib",
                             "g_utils", "q_math", "q_shared"})
        workspace << "GAME=" + code + "/game/" + file + ".c";
    for (const char* file : {"cg_main", "cg_draw", "cg_view"})
        workspace << "CAME=" + code + "/cgame/" + file + ".c";
    for (const char* file : {"ui_main", "ui_atoms", "ui_menu"})
        workspace << "USER=" + code + "/q3_ui/" + file + ".c";
    for (const char* file : {"game/bg_public.h", "game/g_local.h", "cgame/cg_local.h",
                             "q3_ui/ui_local.h", "qcommon/q_shared.h", "ui/ui_public.h"})
        workspace << "HEAD=" + code + '/' + file;
    EXPECT_EQ(readBytes(mod + "/mod.tws"), crlfLines(workspace + QStringList{""}));
    EXPECT_EQ(readBytes(code + "/cgame/cgame.q3asm"),
              crlfLines({"-o \"cgame\"", "cg_main", "bg_misc", "bg_pmove", "bg_slidemove", "bg_lib",
                         "cg_draw", "cg_view", "q_math", "q_shared", "../../cgame/cg_syscalls"}));
    EXPECT_EQ(
        readBytes(code + "/game/game.q3asm"),
        crlfLines({"-o \"qagame\"", "g_main", "ai_main", "bg_misc", "bg_pmove", "bg_slidemove",
                   "bg_lib", "g_utils", "q_math", "q_shared", "../../game/g_syscalls"}));
    EXPECT_EQ(readBytes(code + "/q3_ui/ui.q3asm"),
              crlfLines({"-o \"ui\"", "ui_main", "bg_misc", "bg_lib", "ui_atoms", "ui_menu",
                         "q_math", "q_shared", "../../ui/ui_syscalls"}));
    EXPECT_EQ(readBytes(code + "/game/q_math.c"), "#include \"../qcommon/q_math.c\"\n");
    EXPECT_TRUE(QFile::exists(code + "/qcommon/q_shared.c"));
    EXPECT_FALSE(QFile::exists(code + "/qcommon/common.c")) << "engine code stays out";
    EXPECT_TRUE(QFile::exists(mod + "/ui/menudef.h"));

    // Stand-ins: the compiler preprocesses the source with the include
    // folders it is given, as q3lcc would, and leaves NAME.asm in the
    // folder it runs in; the assembler takes its list and writes the names
    // it assembled, in order, into the module.
    const QString tools = dir.filePath("q3 tools");
    writeTool(tools + "/q3lcc", "for f; do :; done\n"
                                "for a; do\n"
                                "  shift\n"
                                "  case $a in -I*) set -- \"$@\" -I \"${a#-I}\";; esac\n"
                                "done\n"
                                "cpp -P \"$@\" \"$f\" -o /dev/null || exit 1\n"
                                "echo \"; $f\" > \"$(basename \"$f\" .c).asm\"\n");
    writeTool(tools + "/q3asm",
              "[ \"$1\" = -f ] && [ -f \"$2.q3asm\" ] || { echo \"no list $2\"; exit 1; }\n"
              "out=; names=\n"
              "for w in $(tr -d '\\r\"' < \"$2.q3asm\"); do\n"
              "  if [ \"$out\" = next ]; then out=$w; continue; fi\n"
              "  if [ \"$w\" = -o ]; then out=next; continue; fi\n"
              "  [ -f \"$w.asm\" ] || { echo \"$w:1 error: no such file\"; exit 1; }\n"
              "  names=\"$names$w \"\n"
              "done\n"
              "echo \"$names\" > \"$out.qvm\"\n");

    test_support::LoadedMainWindow main;
    main->settings().comPath = tools + "/q3lcc";
    main->settings().asmPath = tools + "/q3asm";
    dialogs->answerOpen({mod + "/mod.tws"});
    test_support::clickMenu(*main, "mnuFileOW");
    ASSERT_TRUE(main->workspace().WrkspcOpen());
    const auto build = [&](const char* command) {
        test_support::clickMenu(*main, command);
        return test_support::waitUntil([&] { return !main->builds().isBuilding(); }, 120000);
    };
    const struct {
        const char* command;
        QString module;
        QByteArray names;
    } modules[] = {
        {"mnuBuildcgameQVM", code + "/cgame/vm/cgame.qvm",
         "cg_main bg_misc bg_pmove bg_slidemove bg_lib cg_draw cg_view q_math q_shared "
         "../../cgame/cg_syscalls \n"},
        {"mnuBuildgameQVM", code + "/game/vm/qagame.qvm",
         "g_main ai_main bg_misc bg_pmove bg_slidemove bg_lib g_utils q_math q_shared "
         "../../game/g_syscalls \n"},
        {"mnuBuilduiQVM", code + "/q3_ui/vm/ui.qvm",
         "ui_main bg_misc bg_lib ui_atoms ui_menu q_math q_shared ../../ui/ui_syscalls \n"},
    };
    QLabel* result = main->findChild<QLabel*>("lblBuildResult");
    for (const auto& m : modules) {
        ASSERT_TRUE(build(m.command)) << m.command;
        EXPECT_EQ(readBytes(m.module), m.names)
            << m.command << ":\n"
            << build_test::items(*test_support::lstOut(*main)).join('\n').toStdString();
        EXPECT_EQ(result->text(), "Build succeeded") << m.command;
    }

    // A syntax error in a cgame file: the build fails, and its message
    // names the file and line.
    build_test::writeFile(code + "/cgame/cg_view.c", "#include \"cg_local.h\"\n#error broken\n");
    ASSERT_TRUE(build("mnuBuildcgameQVM"));
    EXPECT_EQ(result->text(), "Build failed");
    const QStringList red = build_test::itemsIn(*test_support::lstOut(*main), QColor(Qt::red));
    ASSERT_FALSE(red.isEmpty());
    EXPECT_TRUE(red.first().startsWith(code + "/cgame/cg_view.c:2:")) << red.first().toStdString();
    EXPECT_EQ(red.last(), "The system cannot find the batch label specified - quit");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}
