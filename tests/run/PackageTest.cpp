/*
 * Checks the way from built modules to a package. ModTree lays out sources and modules with chosen
 * file times, modModules() pairs each module with what it is built from, planPackage() lists the
 * files or refuses, and writePackage() carries the plan out. The plan is made before anything is
 * written, so a file may change or vanish between the two steps. The results are read back through
 * the zip functions and, if there is one, an unzip program.
 */
#include "RunTestFiles.h"
#include "run/ModPackage.h"
#include "run/ZipArchive.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using run_test::readBytes;
using run_test::writeFile;

namespace {

// Sources are an hour old and modules a minute old, so a fresh tree is up to date. A file
// rewritten by a test without a time of its own gets the present one and is newer than the
// modules.
const QDateTime sourceTime = QDateTime::currentDateTime().addSecs(-3600);
const QDateTime builtTime = QDateTime::currentDateTime().addSecs(-60);

// A mod folder with the three modules' sources and, unless told otherwise,
// their modules built after them.
struct ModTree {
    QTemporaryDir dir;
    modbuild::ModuleLists lists;
    QStringList headers;

    QString path(const QString& relative) const { return dir.filePath(relative); }

    ModTree() {
        for (const char* module : {"cgame", "game", "ui"}) {
            const QString folder = path(QStringLiteral("code/") + module);
            for (int i = 0; i < 3; ++i) {
                const QString source = folder + QStringLiteral("/%1_%2.c").arg(module).arg(i);
                writeFile(source, "int x;\n", sourceTime);
                (module == QLatin1String("cgame")  ? lists.cgame
                 : module == QLatin1String("game") ? lists.game
                                                   : lists.ui)
                    << source;
            }
        }
        // On disk but not in the module lists: modModules() has to find out by itself which
        // modules take them.
        for (const char* shared :
             {"bg_misc.c", "bg_pmove.c", "bg_slidemove.c", "bg_lib.c", "q_math.c", "q_shared.c"})
            writeFile(path(QStringLiteral("code/game/") + shared), "int s;\n", sourceTime);
        headers << path("code/game/g_local.h");
        writeFile(headers.last(), "#define G 1\n", sourceTime);
        buildAll();
    }
    void buildAll() {
        writeFile(path("code/cgame/vm/cgame.qvm"), "cgame module", builtTime);
        writeFile(path("code/game/vm/qagame.qvm"), "qagame module", builtTime);
        writeFile(path("code/ui/vm/ui.qvm"), "ui module", builtTime);
    }
    // Worked out anew from the lists as they are now, so a test can change lists or files first
    // and then ask.
    QVector<run::ModModule> modules() const { return run::modModules(lists, headers); }
};

// EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function with a result. A package
// that cannot be read gives an empty list, so the caller's comparison fails too instead of the
// program.
QStringList entryNames(const QString& package) {
    QString error;
    const auto names = run::zipEntryNames(package, &error);
    EXPECT_TRUE(names.has_value()) << error.toStdString();
    return names.value_or(QStringList());
}

QByteArray entry(const QString& package, const QString& name) {
    QString error;
    const auto bytes = run::zipEntryBytes(package, name, &error);
    EXPECT_TRUE(bytes.has_value()) << name.toStdString() << ": " << error.toStdString();
    return bytes.value_or(QByteArray());
}

} // namespace

TEST(ModModules, EachBuiltModuleWithWhatItIsBuiltFrom) {
    ModTree tree;
    const auto modules = tree.modules();
    ASSERT_EQ(modules.size(), 3);
    EXPECT_EQ(modules[0].entryName(), QString("vm/cgame.qvm"));
    EXPECT_EQ(modules[1].entryName(), QString("vm/qagame.qvm"));
    EXPECT_EQ(modules[1].builtFile, tree.path("code/game/vm/qagame.qvm"));
    EXPECT_EQ(modules[2].entryName(), QString("vm/ui.qvm"));
    // The shared sources of the game folder come into cgame and ui; the
    // game folder's header into the game module only.
    EXPECT_TRUE(modules[0].sources.contains(tree.path("code/game/bg_pmove.c")));
    // Sharing goes file by file: bg_pmove.c is part of cgame and not of ui, although both take
    // sources from the game folder.
    EXPECT_FALSE(modules[2].sources.contains(tree.path("code/game/bg_pmove.c")));
    EXPECT_TRUE(modules[1].sources.contains(tree.path("code/game/g_local.h")));
    EXPECT_FALSE(modules[0].sources.contains(tree.path("code/game/g_local.h")));

    // The list decides, not the disk: ui.qvm is still there, and yet the module is gone.
    tree.lists.ui.clear();
    EXPECT_EQ(tree.modules().size(), 2) << "a module without files is not the mod's";
}

TEST(ModPackage, HoldsTheModulesAsBuiltAndTheAssetFoldersUnderTheirPaths) {
    ModTree tree;
    writeFile(tree.path("scripts/mod.shader"), "textures/mod/x { }\n");
    writeFile(tree.path("gfx/2d/crosshair.tga"), "TGA");
    // Lies inside an asset folder but starts with a dot, and must not be packed.
    writeFile(tree.path("gfx/.hidden"), "no");
    writeFile(tree.path("code/game/notes.txt"), "not an asset");
    QTemporaryDir outside;
    // A folder outside the workspace goes in under its own last name: its main.menu becomes
    // menu/main.menu, with nothing of the path above it.
    writeFile(outside.filePath("menu/main.menu"), "{ }");

    // "maps" does not exist and is passed over without a refusal. "gfx/2d" lies within "gfx", so
    // its file is met twice and must be packed once.
    const run::PackagePlan plan = run::planPackage(
        tree.modules(), {"scripts", "gfx", "maps", "gfx/2d", outside.filePath("menu")},
        tree.path(""));
    ASSERT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
    // Neither "home" nor "my mod" exists yet; writePackage() has to make them.
    const QString package = tree.path("home/my mod/zz-my mod.pk3");
    const run::PackageResult result = run::writePackage(package, plan);
    ASSERT_TRUE(result.written) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(package));

    // The modules come first, then the asset files sorted by path: gfx leads although "scripts"
    // was named first.
    EXPECT_EQ(entryNames(package),
              QStringList({"vm/cgame.qvm", "vm/qagame.qvm", "vm/ui.qvm", "gfx/2d/crosshair.tga",
                           "menu/main.menu", "scripts/mod.shader"}));
    EXPECT_EQ(entry(package, "vm/qagame.qvm"), QByteArray("qagame module"));
    EXPECT_EQ(entry(package, "scripts/mod.shader"), QByteArray("textures/mod/x { }\n"));

    // A second reader, independent of the zip functions tested here. Where it is not installed the
    // check is left out and the test still counts.
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (!unzip.isEmpty()) {
        QProcess check;
        check.start(unzip, {"-t", package});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }
}

TEST(ModPackage, RefusedNamingTheModuleThatIsMissingOrOlderThanItsSources) {
    struct Case {
        const char* what;
        // Applied to a new tree for each case, after the modules are built, so one change never
        // carries over to the next.
        std::function<void(ModTree&)> change;
        const char* message;
    };
    // For example, ui_1.c rewritten now is about a minute newer than ui.qvm. The message names the
    // module, the file that outdates it and the module to build.
    const Case cases[] = {
        {"not built", [](ModTree& t) { QFile::remove(t.path("code/game/vm/qagame.qvm")); },
         "The game module has not been built"},
        {"its own source changed",
         [](ModTree& t) { writeFile(t.path("code/ui/ui_1.c"), "int y;\n"); },
         "ui.qvm is older than ui_1.c: build the ui module again"},
        {"a shared source changed",
         [](ModTree& t) { writeFile(t.path("code/game/bg_slidemove.c"), "int y;\n"); },
         "cgame.qvm is older than bg_slidemove.c: build the cgame module again"},
        {"a header of its folder changed",
         [](ModTree& t) { writeFile(t.path("code/game/g_local.h"), "#define G 2\n"); },
         "qagame.qvm is older than g_local.h: build the game module again"},
        {"no module at all", [](ModTree& t) { t.lists = modbuild::ModuleLists(); },
         "The workspace builds no module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModTree tree;
        c.change(tree);
        const run::PackagePlan plan = run::planPackage(tree.modules(), {}, tree.path(""));
        EXPECT_TRUE(plan.files.isEmpty());
        EXPECT_TRUE(plan.refusal.contains(QLatin1String(c.message))) << plan.refusal.toStdString();
        const QString package = tree.path("zz-mod.pk3");
        // A refused plan can be handed on as it is: the result repeats the refusal, and no package
        // appears.
        const run::PackageResult result = run::writePackage(package, plan);
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.message.contains(QLatin1String(c.message)));
        EXPECT_FALSE(QFile::exists(package));
    }
}

TEST(ModPackage, AFailedWriteSaysWhyAndKeepsThePreviousPackage) {
    ModTree tree;
    writeFile(tree.path("sound/hit.wav"), "RIFF");
    const QString package = tree.path("zz-mod.pk3");
    ASSERT_TRUE(
        run::writePackage(package, run::planPackage(tree.modules(), {"sound"}, tree.path("")))
            .written);
    // Kept in full, because a package half overwritten would still exist under its name; the
    // comparison below needs the bytes.
    const QByteArray previous = readBytes(package);

    // A file of the plan is gone by the time the package is written.
    const run::PackagePlan plan = run::planPackage(tree.modules(), {"sound"}, tree.path(""));
    // Removed after planning, so the plan is accepted and the failure comes in the middle of
    // writing.
    ASSERT_TRUE(QFile::remove(tree.path("sound/hit.wav")));
    const run::PackageResult result = run::writePackage(package, plan);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.message.startsWith("zz-mod.pk3 was not written: "))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.endsWith("The previous zz-mod.pk3 was kept."));
    EXPECT_EQ(readBytes(package), previous);
    // Hidden files are listed too, and the pattern takes any name that begins with the package's,
    // so a leftover such as zz-mod.pk3 with a suffix would show.
    EXPECT_EQ(QDir(tree.path("")).entryList({"zz-mod.pk3*"}, QDir::Files | QDir::Hidden),
              QStringList({"zz-mod.pk3"}))
        << "no temporary file is left beside it";

    // Its folder cannot be made: a file stands in the way.
    writeFile(tree.path("blocked"), "a file");
    // Planned without asset folders, so that the plan itself is sound and the folder is the one
    // cause of failure. The message has to name what stands in the way.
    const run::PackageResult blocked = run::writePackage(
        tree.path("blocked/zz-mod.pk3"), run::planPackage(tree.modules(), {}, tree.path("")));
    EXPECT_FALSE(blocked.written);
    EXPECT_TRUE(blocked.message.contains(tree.path("blocked"))) << blocked.message.toStdString();
}
