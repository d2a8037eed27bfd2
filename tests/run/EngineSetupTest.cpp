/*
 * Checks how an engine setup is worked out from the settings, with defaults for what they leave
 * empty. Places is a small installed system in a temporary folder and is passed to the functions
 * as InstalledPlaces, so the results do not depend on the machine. resolveEngineSetup() joins the
 * single defaults and yields either a setup or a refusal with its reason; engineArguments() then
 * turns a setup into the command line.
 */
#include "run/EngineSetup.h"
#include "RunTestFiles.h"
#include "settings/RunSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Adds the owner's execute permission to those the file has, so that it can be found as a program.
// The tests never run it.
void writeProgram(const QString& path) {
    run_test::writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// A system of its own: PATH, the engine's folder off PATH, the data folders.
struct Places {
    QTemporaryDir dir;
    run::InstalledPlaces places;
    Places() {
        places.searchPath = {dir.filePath("bin")};
        // The same folder heads dataFolders too, so an installed engine is looked at as a place
        // for game data as well.
        places.engineFolders = {dir.filePath("usr/lib/ioquake3")};
        places.dataFolders = {dir.filePath("usr/lib/ioquake3"),
                              dir.filePath("usr/lib/openarena-server")};
        places.userDataFolder = dir.filePath("home/.local/share");
        QDir().mkpath(dir.filePath("bin"));
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Makes a game folder with one package. For "oa_dm1" the entries are default.cfg and
    // maps/oa_dm1.bsp, which is what a map is recognised by.
    void addPak(const QString& gameFolder, const QStringList& maps) {
        QStringList entries{"default.cfg"};
        for (const QString& map : maps)
            entries << "maps/" + map + ".bsp";
        run_test::writeArchive(path(gameFolder + "/pak0.pk3"), entries);
    }
};

} // namespace

// Programs are added from the least wanted to the most wanted and none is removed, so each step
// shows the new one winning over those before: the game on PATH, the server in the engine's
// folder, the server on PATH.
TEST(EngineDefaults, TheEngineIsTheDedicatedServerWhereverItIsElseTheGame) {
    Places p;
    // With nothing installed there is still an answer, a name without a path.
    EXPECT_EQ(run::defaultEngineProgram(p.places), QString("ioq3ded")) << "the bare name";
    writeProgram(p.path("bin/ioquake3"));
    EXPECT_EQ(run::defaultEngineProgram(p.places), p.path("bin/ioquake3"));
    writeProgram(p.path("usr/lib/ioquake3/ioq3ded"));
    EXPECT_EQ(run::defaultEngineProgram(p.places), p.path("usr/lib/ioquake3/ioq3ded"));
    writeProgram(p.path("bin/ioq3ded"));
    EXPECT_EQ(run::defaultEngineProgram(p.places), p.path("bin/ioq3ded"));
}

TEST(EngineDefaults, TheDataOfAnInstalledGameAndItsBaseGame) {
    Places p;
    EXPECT_EQ(run::defaultBasePath(p.places), QString());
    // The engine's own folder holds baseq3 with a native library only.
    writeProgram(p.path("usr/lib/ioquake3/baseq3/qagamex86_64.so"));
    p.addPak("usr/lib/openarena-server/baseoa", {"oa_dm1"});
    // usr/lib/ioquake3 comes first in dataFolders but is passed over, because its baseq3 has no
    // package.
    EXPECT_EQ(run::defaultBasePath(p.places), p.path("usr/lib/openarena-server"));
    EXPECT_EQ(run::defaultBaseGame(p.path("usr/lib/openarena-server")), QString("baseoa"));
    EXPECT_EQ(run::defaultBaseGame(p.path("usr/lib/ioquake3")), QString("baseq3"));
    p.addPak("usr/lib/ioquake3/baseq3", {"q3dm1"});
    // Now both folders hold a package, and the order of dataFolders decides.
    EXPECT_EQ(run::defaultBasePath(p.places), p.path("usr/lib/ioquake3"));

    EXPECT_EQ(run::defaultHomePath(p.places), p.path("home/.local/share/Tarnwix/engine"));
    EXPECT_EQ(run::defaultModName("/home/me/mods/my mod/My Mod.tws"), QString("My Mod"));
    // For baseoa, oa_dm1 is preferred over the first map of the list. Case is ignored in the
    // search, and the name comes back as the list spells it.
    EXPECT_EQ(run::defaultMap("baseoa", {"am_galmevish", "oa_DM1", "oa_dm2"}), QString("oa_DM1"));
    // The preference belongs to the base game: with baseq3 the same map is not sought, and the
    // first of the list is taken.
    EXPECT_EQ(run::defaultMap("baseq3", {"am_galmevish", "oa_dm1"}), QString("am_galmevish"));
    EXPECT_EQ(run::defaultMap("baseq3", {}), QString());
}

TEST(EngineSetup, ModNamesTheEngineKeepsAndThoseItDoesNot) {
    // Blanks, dots and brackets are kept as long as they are not in the wrong place: "My Mod"
    // passes, while " mod" and "mod." below do not.
    for (const char* good : {"mymod", "My Mod", "ctf-2_final.v3", "Q3 (test)"})
        EXPECT_FALSE(run::modNameProblem(QString::fromUtf8(good)).has_value()) << good;
    const struct {
        const char* name;
        // A part of the expected message, not the whole of it.
        const char* says;
    } bad[] = {
        {"zoé", "is not plain ASCII: the engine drops \"é\" and runs the base game instead"},
        {"модуль", "is not plain ASCII"},
        {"", "The mod has no name"},
        {"../baseq3", "holds \"/\""},
        {"a+b", "holds \"+\""},
        {"a;quit", "holds \";\""},
        {" mod", "begins or ends with a blank"},
        {"mod.", "begins or ends with a blank or a full stop"},
    };
    for (const auto& b : bad) {
        const auto problem = run::modNameProblem(QString::fromUtf8(b.name));
        ASSERT_TRUE(problem.has_value()) << b.name;
        EXPECT_TRUE(problem->contains(QString::fromUtf8(b.says))) << problem->toStdString();
    }
}

TEST(EngineSetup, EmptySettingsTakeTheDefaultsAndTheArgumentsFollowThem) {
    Places p;
    writeProgram(p.path("usr/lib/ioquake3/ioq3ded"));
    p.addPak("usr/lib/openarena-server/baseoa", {"oa_dm2", "oa_dm1"});
    RunSettings settings;
    // The quotes keep "Test server" together as one argument and are not passed on themselves.
    settings.extraArguments = "+set sv_hostname \"Test server\" +set bot_minplayers 2";
    const run::ResolvedSetup resolved =
        run::resolveEngineSetup(settings, "/home/me/mods/my mod/My Mod.tws", p.places);
    ASSERT_TRUE(resolved.setup.has_value()) << resolved.refusal.toStdString();
    const run::EngineSetup& s = *resolved.setup;
    EXPECT_EQ(s.program, p.path("usr/lib/ioquake3/ioq3ded"));
    EXPECT_EQ(s.modFolder(), p.path("home/.local/share/Tarnwix/engine/My Mod"));
    EXPECT_EQ(s.runPackagePath(), s.modFolder() + "/zz-My Mod.pk3");
    // Without a package folder or name in the settings, the package to hand out and the one the
    // engine runs are the same file.
    EXPECT_EQ(s.packagePath(), s.runPackagePath());
    EXPECT_EQ(s.assetFolders, QStringList({"scripts", "gfx", "maps", "menu", "sound", "models",
                                           "textures", "levelshots"}));
    // The extra arguments come after the setup's own and before +map, so their values are set by
    // the time the map starts. The map is oa_dm1 although the package lists oa_dm2 first.
    EXPECT_EQ(run::engineArguments(s),
              QStringList({"+set", "dedicated",      "1",
                           "+set", "fs_basepath",    p.path("usr/lib/openarena-server"),
                           "+set", "com_basegame",   "baseoa",
                           "+set", "fs_homepath",    p.path("home/.local/share/Tarnwix/engine"),
                           "+set", "fs_game",        "My Mod",
                           "+set", "sv_hostname",    "Test server",
                           "+set", "bot_minplayers", "2",
                           "+map", "oa_dm1"}));

    settings.packageFolder = p.path("out");
    settings.packageName = "mymod-1.0.pk3";
    settings.map = "oa_dm2";
    // Split at the semicolons, trimmed, and empty parts dropped: three parts give two folders, and
    // the blank inside "my gfx" stays.
    settings.assetFolders = " scripts ; ;my gfx";
    const run::EngineSetup t = *run::resolveEngineSetup(settings, "/x/y.tws", p.places).setup;
    EXPECT_EQ(t.packagePath(), p.path("out/mymod-1.0.pk3"));
    // The package name applies to both paths, the package folder to packagePath() alone: the
    // engine's copy stays in the mod folder, here "y" after y.tws.
    EXPECT_EQ(t.runPackagePath(), p.path("home/.local/share/Tarnwix/engine/y/mymod-1.0.pk3"));
    EXPECT_EQ(t.map, QString("oa_dm2"));
    EXPECT_EQ(t.assetFolders, QStringList({"scripts", "my gfx"}));
}

TEST(EngineSetup, RefusedWithAReasonBeforeAnythingStarts) {
    Places p;
    // Gives the cases a setup that would resolve, so that each is refused for its own change. No
    // engine program is needed, since the bare name stands in for one.
    p.addPak("usr/lib/openarena-server/baseoa", {"oa_dm1"});
    using Change = std::function<void(RunSettings&, run::InstalledPlaces&)>;
    const struct {
        const char* what;
        Change change;
        const char* says;
    } cases[] = {
        {"a mod name the engine changes", [](RunSettings& s, auto&) { s.modName = "zoé"; },
         "is not plain ASCII"},
        {"a home path the command line splits",
         [](RunSettings& s, auto&) { s.homePath = "/tmp/c++/home"; },
         "The home path \"/tmp/c++/home\" holds \"+\""},
        {"no game data", [](RunSettings&, auto& places) { places.dataFolders.clear(); },
         "No game data was found"},
        {"no map", [](RunSettings& s, auto&) { s.baseGame = "baseq3"; }, "No map was found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunSettings settings;
        // A fresh copy for each case: the one that clears the data folders must not spoil those
        // after it.
        run::InstalledPlaces places = p.places;
        c.change(settings, places);
        const run::ResolvedSetup resolved = run::resolveEngineSetup(settings, "/m/mod.tws", places);
        EXPECT_FALSE(resolved.setup.has_value());
        // The refusal is searched for a part of its text, because it also names paths or values.
        EXPECT_TRUE(resolved.refusal.contains(QString::fromUtf8(c.says)))
            << resolved.refusal.toStdString();
    }
}
