#include "run/EngineRun.h"
#include "RunTestFiles.h"
#include "run/EngineSetup.h"
#include "run/ModStaging.h"
#include "settings/RunSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Style = modbuild::LineSeverity;

namespace {

QString standIn() {
    return test_support::fixturesDir() + "/engine/ioq3ded-stand-in";
}

// A workspace whose game module is built, and an engine setup whose home
// path and mod name have blanks.
struct Mod {
    // Goes with the Mod. Declare the Mod before its Console: locals are destroyed in reverse
    // order, so the server is stopped before its folders are removed.
    QTemporaryDir dir;
    modbuild::ModuleLists lists;
    run::EngineSetup setup;

    QString path(const QString& relative) const { return dir.filePath(relative); }
    Mod() {
        for (int i = 0; i < 3; ++i) {
            lists.game << path(QString("my code/game/g_%1.c").arg(i));
            // Dated ten minutes back, so that the module built next is newer than its sources.
            run_test::writeFile(lists.game.last(), "int x;\n",
                                QDateTime::currentDateTime().addSecs(-600));
        }
        build("qagame module");
        RunSettings settings;
        settings.engineProgram = standIn();
        settings.basePath = path("data");
        settings.baseGame = "baseoa";
        settings.homePath = path("engine home");
        settings.map = "oa_dm1";
        // The settings name the program, data, base game, home and map, so no installed places are
        // given. The mod's name is not set and comes from the workspace file: "my mod.tws" gives
        // "my mod".
        const auto resolved = run::resolveEngineSetup(settings, path("my mod.tws"), {});
        EXPECT_TRUE(resolved.setup) << resolved.refusal.toStdString();
        // A constructor cannot use ASSERT_TRUE, which returns from the function. The empty setup
        // lets it finish after a refusal, with the failure already recorded.
        setup = resolved.setup.value_or(run::EngineSetup());
    }
    // Writes the workspace's own built file, not the copy in the mod folder: call stage()
    // afterwards to bring new bytes to the engine. A later time can be given to tell two builds
    // apart.
    void build(const QByteArray& bytes, const QDateTime& when = QDateTime::currentDateTime()) {
        run_test::writeFile(path("my code/game/vm/qagame.qvm"), bytes, when);
    }
    QVector<run::ModModule> modules() const { return run::modModules(lists, {}); }
    run::Staging stage() const { return run::stageModules(setup, modules(), path("")); }
};

// Collects the engine's reports. lines and styles are filled together, so one index serves both,
// and they must be cleared together. engine comes last because its callback writes to both lists:
// they exist before it and outlive it.
struct Console {
    QStringList lines;
    QList<Style> styles;
    run::EngineRun engine{[this](const QString& text, Style style) {
        lines << text;
        styles << style;
    }};
    // The whole text must match, and the severity at the same index with it; the right text in
    // another colour does not count.
    bool saw(const QString& text, Style style) const {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i] == text && styles[i] == style)
                return true;
        return false;
    }
    // Searches all lines recorded so far, so a text left from an earlier load would satisfy it.
    // Clear the lists first when the same text is expected again.
    bool waitFor(const QString& text, Style style) {
        return test_support::waitUntil([&] { return saw(text, style); }, 10000);
    }
    void start(const Mod& mod, const QVector<run::PlacedModule>& placed) {
        engine.start(mod.setup.program, run::engineArguments(mod.setup), mod.setup.homePath,
                     placed);
    }
    // Waits for the end after asking for it, so that a test which failed halfway leaves no server
    // running into the next one.
    ~Console() {
        engine.stop();
        test_support::waitUntil([&] { return !engine.isRunning(); });
    }
};

// The time as the console prints it, in whole seconds: two builds within one second would read the
// same.
QString builtText(const QString& file) {
    return QFileInfo(file).lastModified().toString("yyyy-MM-dd HH:mm:ss");
}

} // namespace

TEST(EngineRun, TheModsModuleRunsTakesCommandsAndStops) {
    Mod mod;
    const run::Staging staging = mod.stage();
    ASSERT_TRUE(staging.done) << staging.message.toStdString();
    EXPECT_EQ(run_test::readBytes(mod.setup.modFolder() + "/vm/qagame.qvm"), "qagame module");
    const QString argsFile = mod.path("arguments");
    qputenv("STANDIN_ARGS", argsFile.toLocal8Bit());
    Console console;
    bool running = false;
    QObject::connect(&console.engine, &run::EngineRun::runningChanged,
                     [&](bool on) { running = on; });
    console.start(mod, staging.placed);
    qunsetenv("STANDIN_ARGS");
    ASSERT_TRUE(console.waitFor("Running your qagame.qvm (built " +
                                    builtText(mod.path("my code/game/vm/qagame.qvm")) + ")",
                                Style::Good))
        << console.lines.join('\n').toStdString();
    EXPECT_TRUE(running);
    EXPECT_TRUE(console.saw("File \"vm/qagame.qvm\" found at \"" + mod.setup.modFolder() + "\"",
                            Style::None));
    EXPECT_EQ(run_test::readBytes(argsFile).split('\n').mid(0, 3),
              QList<QByteArray>({"+set", "dedicated", "1"}));
    // The blank in the mod's name has not split it: "my mod" is one line, thus one argument.
    EXPECT_TRUE(run_test::readBytes(argsFile).contains("fs_game\nmy mod\n"));

    console.engine.send("addbot sarge 2");
    EXPECT_TRUE(console.waitFor("broadcast: print \"Sarge entered the game\\n\"", Style::None));
    console.engine.send("status");
    EXPECT_TRUE(console.waitFor("map: oa_dm1", Style::None));

    // The stand-in, as the engine may, ignores SIGINT: the stop is SIGTERM.
    console.engine.stop();
    EXPECT_TRUE(console.waitFor("The server was stopped.", Style::None));
    // Asked without a further wait: by the time the console says the server was stopped, the state
    // must have changed already.
    EXPECT_FALSE(console.engine.isRunning());
    EXPECT_FALSE(running);
}

TEST(EngineRun, AnotherModuleAndABrokenOneAreToldInRed) {
    Mod mod;
    {
        // Nothing put in place: the engine takes the base game's library.
        Console console;
        run::Staging staging = mod.stage();
        // staging.placed still lists the module, so the run expects it and can notice that the
        // engine loaded something else.
        ASSERT_TRUE(QFile::remove(mod.setup.modFolder() + "/vm/qagame.qvm"));
        console.start(mod, staging.placed);
        EXPECT_TRUE(console.waitFor(
            "The engine is running another qagame, not this mod's: it loaded the library " +
                mod.path("data/baseoa/qagamex86_64.so") + ", which vm/qagame.qvm in \"" +
                mod.path("data/baseoa/pak6-patch088.pk3") + "\" asks for (VM_MAGIC_USE_NATIVE)",
            Style::Error))
            << console.lines.join('\n').toStdString();
    }
    {
        Console console;
        mod.build("CRASH");
        // Staged again because the built file has new bytes and the block above removed the placed
        // copy.
        console.start(mod, mod.stage().placed);
        EXPECT_TRUE(console.waitFor("ERROR: VM_CompileX86: jump target out of range at offset -1",
                                    Style::Error));
    }
}

TEST(EngineRun, AReloadLoadsTheNewModuleOrSaysItDidNot) {
    Mod mod;
    Console console;
    console.start(mod, mod.stage().placed);
    ASSERT_TRUE(test_support::waitUntil([&] { return console.engine.currentMap() == "oa_dm1"; }));
    console.engine.send("map oa_dm2");
    // The map played now differs from the one in the setup, oa_dm1, so the reload below shows
    // which of the two it takes.
    ASSERT_TRUE(test_support::waitUntil([&] { return console.engine.currentMap() == "oa_dm2"; }));

    // Five seconds ahead, so that its time reads differently from the first build's and the
    // message must name the new one.
    mod.build("qagame module, second build", QDateTime::currentDateTime().addSecs(5));
    const run::Staging again = mod.stage();
    ASSERT_TRUE(again.done);
    console.engine.reload(again.placed, mod.setup.map);
    // Not waited for: the command has to be in the console when reload() returns.
    EXPECT_TRUE(console.saw("map oa_dm2", Style::None)) << "the map being played";
    EXPECT_TRUE(console.waitFor("Loaded again: running your qagame.qvm (built " +
                                    builtText(mod.path("my code/game/vm/qagame.qvm")) + ")",
                                Style::Good))
        << console.lines.join('\n').toStdString();

    // The module is gone from its place when the map starts again.
    ASSERT_TRUE(QFile::remove(mod.setup.modFolder() + "/vm/qagame.qvm"));
    // Drops what the first start and the first reload said, so that the next check sees this
    // reload's lines alone.
    console.lines.clear();
    console.styles.clear();
    console.engine.reload(again.placed, mod.setup.map);
    EXPECT_TRUE(test_support::waitUntil([&] {
        return !console.lines.filter("The engine is running another qagame, not this mod's")
                    .isEmpty();
    })) << console.lines.join('\n').toStdString();
    EXPECT_FALSE(console.saw("Loaded again", Style::Good));
}

TEST(EngineRun, AServerThatIgnoresSigtermIsKilledAndAMissingOneIsTold) {
    Mod mod;
    {
        qputenv("STANDIN_IGNORE_TERM", "1");
        Console console;
        console.start(mod, mod.stage().placed);
        qunsetenv("STANDIN_IGNORE_TERM");
        // The server has to be up before it is stopped, or the stop would meet a program still
        // starting.
        ASSERT_TRUE(console.waitFor("Server: oa_dm1", Style::None));
        // Set before stop(), to keep the wait between SIGTERM and the kill short. The console's
        // closing line is the same as after an ordinary stop.
        console.engine.setStopGrace(200);
        console.engine.stop();
        EXPECT_TRUE(console.waitFor("The server was stopped.", Style::None));
    }
    {
        Console console;
        // The program does not exist, so the start fails. That must come as a console line, with
        // the engine left not running.
        console.engine.start(mod.path("no such engine"), {}, mod.path(""), {});
        EXPECT_TRUE(test_support::waitUntil([&] {
            return !console.lines.isEmpty() &&
                   console.lines.last().startsWith("The engine could not be started: ");
        }));
        EXPECT_FALSE(console.engine.isRunning());
    }
}

TEST(EngineRun, APackageRunReplacesTheLooseModules) {
    Mod mod;
    ASSERT_TRUE(mod.stage().done);
    // The first staging left a loose module in the mod folder; the same setup now asks for a
    // package, and the next stage() has to take the loose one away.
    mod.setup.usePackage = true;
    const run::Staging staging = mod.stage();
    ASSERT_TRUE(staging.done) << staging.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(mod.setup.modFolder() + "/vm/qagame.qvm"))
        << "the engine would load it before the package";
    ASSERT_TRUE(QFileInfo::exists(mod.setup.modFolder() + "/zz-my mod.pk3"));
    Console console;
    console.start(mod, staging.placed);
    // The time is still that of the built module, although the engine now finds it inside the
    // package.
    EXPECT_TRUE(console.waitFor("Running your qagame.qvm (built " +
                                    builtText(mod.path("my code/game/vm/qagame.qvm")) + ")",
                                Style::Good))
        << console.lines.join('\n').toStdString();
}
