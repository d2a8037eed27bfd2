/*
 * Drives run::RunCommands through a command registry, with a recording pane, scripted dialogs and
 * a child process in the server's place. RunFixture loads a workspace from a temporary folder and
 * hands the commands a build callback that notes the modules asked for and reports its result at
 * once. A run goes from comparing the module with its sources, through that callback where needed,
 * to a copy in the mod folder and the server's start. Server output arrives later, so the tests
 * wait for its lines but check directly what a command does before it returns.
 */
#include "run/RunCommands.h"
#include "RunTestFiles.h"
#include "commands/CommandRegistry.h"
#include "modbuild/PaneSections.h"
#include "platform/ScriptedDialogs.h"
#include "run/ZipArchive.h"
#include "settings/RunSettings.h"
#include "support/FakeHosts.h"
#include "support/TestEnvironment.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ten minutes back, so a module written at the present time is newer than its sources and needs no
// build.
const QDateTime sourcesTime = QDateTime::currentDateTime().addSecs(-600);

// A workspace "my mod.tws" whose game module lies in a folder with a blank,
// built or not, with Run settings that start the stand-in server.
struct RunFixture {
    QTemporaryDir dir;
    workspace::Workspace model;
    RunSettings settings;
    test_support::RecordingOutputPane pane;
    modbuild::PaneSections sections{pane};
    test_support::ScopedScriptedDialogs dialogs;
    QWidget window;
    commands::CommandRegistry registry;
    // Gets one entry for each call of the build callback, failed builds included.
    QList<QVector<modbuild::Q3Module>> builds;
    // Read when a build is asked for, so a test can switch it between two runs.
    bool buildSucceeds = true;
    // Declared last and so destroyed first, while the window, settings, model and sections it was
    // given still exist.
    std::unique_ptr<run::RunCommands> commands;

    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString qvm() const { return path("my code/game/vm/qagame.qvm"); }
    // The folder's name comes from "my mod.tws", as the fixture sets no modName.
    QString modFolder() const { return path("engine home/my mod"); }

    RunFixture() {
        QByteArray tws;
        for (int i = 0; i < 3; ++i) {
            const QString source = path(QString("my code/game/g_%1.c").arg(i));
            run_test::writeFile(source, "int x;\n", sourcesTime);
            tws += "GAME=" + source.toUtf8() + "\r\n";
        }
        run_test::writeFile(path("my mod.tws"), tws);
        EXPECT_TRUE(model.LoadWorkspace(path("my mod.tws")));
        settings.engineProgram = test_support::fixturesDir() + "/engine/ioq3ded-stand-in";
        settings.basePath = path("data");
        settings.baseGame = "baseoa";
        settings.homePath = path("engine home");
        settings.map = "oa_dm1";
        commands = std::make_unique<run::RunCommands>(
            window, settings, model, sections,
            [this](const QVector<modbuild::Q3Module>& modules, std::function<void(bool)> done) {
                builds << modules;
                // The module must be on disk before done(true), because done goes on to put it in
                // place and start the server.
                if (buildSucceeds)
                    build("qagame built by Run");
                done(buildSucceeds);
            },
            [] {});
        // Reports no installed places, so the result doesn't depend on games present on the
        // machine.
        commands->setInstalledPlaces([] { return run::InstalledPlaces(); });
        commands->registerCommands(registry);
    }
    // The server ends some time after the stop command, so the wait keeps the commands and the
    // temporary folder alive until it has. With no server running the wait is over at once.
    ~RunFixture() {
        commands->mnuBuildStopRun_Click();
        test_support::waitUntil([&] { return !commands->isRunning(); });
    }
    void build(const QByteArray& bytes) {
        run_test::writeFile(qvm(), bytes, QDateTime::currentDateTime());
    }
    bool paneHas(const QString& text) const { return pane.lines.contains(text); }
    bool waitForLine(const QString& text) {
        return test_support::waitUntil([&] { return paneHas(text); }, 10000);
    }
    // The build time is read from the file at the call, so call this after the build whose line is
    // expected.
    QString running() const {
        return "Running your qagame.qvm (built " +
               QFileInfo(qvm()).lastModified().toString("yyyy-MM-dd HH:mm:ss") + ")";
    }
};

} // namespace

TEST(RunCommands, RunStartsTheServerOnTheBuiltModuleAndStopEndsIt) {
    RunFixture f;
    f.build("qagame module");
    ASSERT_TRUE(f.registry.trigger("mnuBuildRun"));
    // The module is 600 seconds newer than the three sources, so the callback isn't called.
    EXPECT_TRUE(f.builds.isEmpty()) << "nothing to build";
    ASSERT_TRUE(f.waitForLine(f.running())) << f.pane.lines.join('\n').toStdString();
    EXPECT_TRUE(f.pane.lines.first().startsWith("Starting the server: " + f.settings.engineProgram +
                                                " +set dedicated 1"));
    // The blank in the mod name is why this argument is shown in quotes.
    EXPECT_TRUE(f.pane.lines.first().contains("+set fs_game \"my mod\""));
    EXPECT_EQ(run_test::readBytes(f.modFolder() + "/vm/qagame.qvm"), "qagame module");
    EXPECT_TRUE(f.registry.isEnabled("mnuBuildStopRun"));

    // The echo with "] " is in the pane when sendCommand returns; the server's answer has to be
    // waited for.
    f.commands->sendCommand("addbot sarge 2");
    EXPECT_TRUE(f.paneHas("] addbot sarge 2"));
    // The line holds a backslash and an n as two characters, not a line break.
    EXPECT_TRUE(f.waitForLine("broadcast: print \"Sarge entered the game\\n\""));

    ASSERT_TRUE(f.registry.trigger("mnuBuildStopRun"));
    EXPECT_TRUE(f.waitForLine("The server was stopped."));
    EXPECT_FALSE(f.registry.isEnabled("mnuBuildStopRun"));
    f.commands->sendCommand("status");
    EXPECT_EQ(f.pane.lines.last(), QString("No server runs: Run Mod (F5) starts one."));
}

TEST(RunCommands, RunBuildsWhatIsMissingOrOldFirst) {
    RunFixture f;
    f.buildSucceeds = false;
    ASSERT_TRUE(f.registry.trigger("mnuBuildRun"));
    ASSERT_EQ(f.builds.size(), 1);
    // The workspace lists only GAME sources, so just that module is asked for.
    EXPECT_EQ(f.builds.first(), QVector<modbuild::Q3Module>({modbuild::Q3Module::Game}));
    EXPECT_FALSE(f.commands->isRunning()) << "a failed build starts nothing";
    // The mod folder is made after a successful build, so a failed one leaves no trace of it.
    EXPECT_FALSE(QFileInfo::exists(f.modFolder()));

    f.buildSucceeds = true;
    // The failed build wrote no module, so this run asks for it again and builds grows to 2.
    ASSERT_TRUE(f.registry.trigger("mnuBuildRun"));
    ASSERT_TRUE(f.waitForLine(f.running())) << f.pane.lines.join('\n').toStdString();
    EXPECT_EQ(run_test::readBytes(f.modFolder() + "/vm/qagame.qvm"), "qagame built by Run");

    // F5 again while it runs: the changed source is built, put in place and
    // the map started anew on the running server.
    run_test::writeFile(f.path("my code/game/g_1.c"), "int changed;\n",
                        QDateTime::currentDateTime().addSecs(1));
    // The source is dated one second ahead, which makes it newer than a module written a moment
    // ago. This is the third build: one failed, one for the start, one for the reload.
    ASSERT_TRUE(f.registry.trigger("mnuBuildRun"));
    EXPECT_EQ(f.builds.size(), 3);
    EXPECT_TRUE(f.waitForLine("Loaded again: running your qagame.qvm (built " +
                              QFileInfo(f.qvm()).lastModified().toString("yyyy-MM-dd HH:mm:ss") +
                              ")"))
        << f.pane.lines.join('\n').toStdString();
    EXPECT_TRUE(f.paneHas("map oa_dm1"));
    EXPECT_TRUE(f.pane.lines.first().startsWith("Starting the server: "))
        << "the console of the running server stays";
    EXPECT_TRUE(f.commands->isRunning());
}

TEST(RunCommands, RefusedBeforeAnythingStarts) {
    RunFixture f;
    f.build("qagame module");
    // The é lies outside ASCII. The name is set after the commands were made, and they still see
    // it.
    f.settings.modName = QString::fromUtf8("zoé");
    ASSERT_TRUE(f.registry.trigger("mnuBuildRun"));
    ASSERT_EQ(f.dialogs->messages().size(), 1);
    EXPECT_TRUE(f.dialogs->messages().first().text.contains("is not plain ASCII"));
    EXPECT_FALSE(f.commands->isRunning());
    // The refusal is told in the dialog alone; not even the starting line reaches the pane.
    EXPECT_TRUE(f.pane.lines.isEmpty());

    f.model.CloseWorkspace();
    ASSERT_TRUE(f.registry.trigger("mnuBuildPackage"));
    EXPECT_EQ(f.dialogs->messages().last().text, QString("You need to have a Workspace Loaded"));
}

TEST(RunCommands, PackageModWritesThePackageAndNamesIt) {
    RunFixture f;
    f.settings.packageFolder = f.path("out folder");
    // The callback would have written a module here, as buildSucceeds is true. The missing module
    // shows that packaging doesn't build.
    const run::PackageResult missing = f.commands->packageMod();
    EXPECT_FALSE(missing.written);
    EXPECT_TRUE(f.pane.failedLines().first().contains("The game module has not been built"));
    EXPECT_EQ(f.pane.result, QString("Package not written"));

    f.build("qagame module");
    ASSERT_TRUE(f.registry.trigger("mnuBuildPackage"));
    const QString package = f.path("out folder/zz-my mod.pk3");
    // Comparing the whole list also proves that the failed attempt's lines were cleared.
    EXPECT_EQ(f.pane.lines, QStringList({"Package written: " + package + " (1 file)"}));
    EXPECT_EQ(f.pane.result, QString("Package written"));
    // A package without this entry gives an empty value, which fails the comparison.
    EXPECT_EQ(run::zipEntryBytes(package, "vm/qagame.qvm", nullptr).value_or(""),
              QByteArray("qagame module"));
}
