// The example mod builds as its README says: its workspace script lists the
// modules, and every module's assembler list names what the batch compiled.
#include "BuildTestFiles.h"
#include "mainwindow/frmMain.h"
#include "modbuild/BuildCommands.h"
#include "platform/ScriptedDialogs.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"
#include "workspace/WorkspaceCommands.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using build_test::writeTool;

namespace {

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(source, target)) << source.toStdString();
    }
}

} // namespace

TEST(MinimodExample, EveryModuleBuildsFromItsWorkspace) {
    test_support::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString mod = dir.filePath("minimod");
    copyTree(TARNWIX_SOURCE_DIR "/examples/minimod", mod);

    QProcess script;
    script.start("sh", {mod + "/make-workspace.sh"});
    ASSERT_TRUE(script.waitForFinished());
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    // Stand-ins that behave like q3lcc -S (an .asm beside the caller) and
    // q3asm -f (every listed .asm must be there).
    writeTool(dir.filePath("q3lcc"), "for f; do :; done\n"
                                     "[ -f \"$f\" ] || { echo \"$f: no such file\"; exit 1; }\n"
                                     "echo \"; $f\" > \"$(basename \"$f\" .c).asm\"\n");
    writeTool(dir.filePath("q3asm"),
              "[ -f \"$2.q3asm\" ] || { echo \"no list $2.q3asm\"; exit 1; }\n"
              "out=\n"
              "for w in $(tr -d '\\r\"' < \"$2.q3asm\"); do\n"
              "  if [ \"$out\" = next ]; then out=$w; continue; fi\n"
              "  if [ \"$w\" = -o ]; then out=next; continue; fi\n"
              "  [ -f \"$w.asm\" ] || { echo \"missing $w.asm\"; exit 1; }\n"
              "done\n"
              ": > \"$out.qvm\"\necho \"wrote $out.qvm\"\n");

    test_support::LoadedMainWindow main;
    main->settings().comPath = dir.filePath("q3lcc");
    main->settings().asmPath = dir.filePath("q3asm");
    dialogs->answerOpen({mod + "/minimod.tws"});
    test_support::clickMenu(*main, "mnuFileOW");
    ASSERT_TRUE(main->workspace().WrkspcOpen());
    EXPECT_EQ(main->workspace().model().CgameFiles().paths(),
              QStringList{mod + "/cgame/cg_main.c"});
    const struct {
        const char* menu;
        QString qvm;
    } modules[] = {{"mnuBuildcgameQVM", mod + "/cgame/vm/cgame.qvm"},
                   {"mnuBuildgameQVM", mod + "/game/vm/qagame.qvm"},
                   {"mnuBuilduiQVM", mod + "/ui/vm/ui.qvm"}};
    for (const auto& m : modules) {
        test_support::clickMenu(*main, m.menu);
        ASSERT_TRUE(test_support::waitUntil([&] { return !main->builds().isBuilding(); }, 60000));
        const QStringList shown = build_test::items(*test_support::lstOut(*main));
        EXPECT_TRUE(QFile::exists(m.qvm)) << m.menu << ":\n" << shown.join('\n').toStdString();
        EXPECT_EQ(shown.last(), "Done");
    }
    EXPECT_TRUE(dialogs->messages().isEmpty());
}
