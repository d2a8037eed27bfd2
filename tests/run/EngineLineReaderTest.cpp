#include "run/EngineLineReader.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

// The logs are the console of the real ioq3ded (ioquake3 1.36 as Debian 12
// ships it) on OpenArena's data, with ioquake3's own game built as the mod's
// qagame.qvm under the home path /tmp/runcap/home.
namespace {

QStringList logLines(const char* name) {
    QFile file(test_support::fixturesDir() + "/engine/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QDateTime built(QDate(2027, 1, 3), QTime(8, 39, 12));
const QString builtText = " (built 2027-01-03 08:39:12)";

run::PlacedModule loose(const QString& modFolder) {
    return {"qagame", modFolder, false, built};
}

struct Reading {
    QStringList verdicts; // "+ text" green, "- text" red
    QStringList failures;
    QStringList warnings;
    QString map;
};

// Reads a log; the reload is asked for just before the first line that is
// askReloadAt.
Reading readLog(const char* name, const run::PlacedModule& placed,
                const QString& askReloadAt = QString()) {
    run::EngineLineReader reader;
    reader.setPlacedModules({placed});
    Reading r;
    bool asked = false;
    for (const QString& line : logLines(name)) {
        if (!asked && !askReloadAt.isEmpty() && line == askReloadAt) {
            reader.reloadAsked();
            asked = true;
        }
        const run::EngineReading reading = reader.read(line);
        if (reading.verdict)
            r.verdicts << (reading.verdict->good ? "+ " : "- ") + reading.verdict->text;
        if (reading.kind == run::EngineReading::Kind::Failure)
            r.failures << reading.text;
        if (reading.kind == run::EngineReading::Kind::Warning)
            r.warnings << reading.text;
    }
    EXPECT_TRUE(askReloadAt.isEmpty() || asked) << askReloadAt.toStdString();
    r.map = reader.currentMap();
    return r;
}

} // namespace

TEST(EngineLineReader, TheModsOwnModuleLoadedAndLoadedAgain) {
    const Reading found = readLog("loose-found-then-reload.log", loose("/tmp/runcap/home/testmod"),
                                  "==== ShutdownGame ====");
    EXPECT_EQ(found.verdicts, QStringList({"+ Running your qagame.qvm" + builtText,
                                           "+ Loaded again: running your qagame.qvm" + builtText}));
    EXPECT_EQ(found.failures, QStringList());
    EXPECT_EQ(found.map, QString("oa_dm1"));

    // A trailing separator or a detour through ".." is the same place.
    EXPECT_EQ(readLog("loose-found-then-reload.log", loose("/tmp/runcap/x/../home/testmod/"))
                  .verdicts.first(),
              "+ Running your qagame.qvm" + builtText);

    const Reading package =
        readLog("package-found-blank-mod.log",
                {"qagame", "/tmp/runcap/home/my mod/zz-my mod.pk3", true, built});
    EXPECT_EQ(package.verdicts, QStringList({"+ Running your qagame.qvm" + builtText}));

    // The package replaced while the server ran, and the map started again.
    const Reading reloaded = readLog(
        "package-found-then-reload.log",
        {"qagame", "/tmp/runcap/home/my mod/zz-my mod.pk3", true, built}, "==== ShutdownGame ====");
    EXPECT_EQ(reloaded.verdicts,
              QStringList({"+ Running your qagame.qvm" + builtText,
                           "+ Loaded again: running your qagame.qvm" + builtText}));
}

TEST(EngineLineReader, AnotherModuleIsToldWithWhereItCameFrom) {
    const QString native =
        "- The engine is running another qagame, not this mod's: it loaded the library "
        "/usr/lib/openarena-server/baseoa/qagamex86_64.so, which vm/qagame.qvm in "
        "\"/usr/lib/openarena-server/baseoa/pak6-patch088.pk3\" asks for (VM_MAGIC_USE_NATIVE)";
    const struct {
        const char* log;
        run::PlacedModule placed;
        QString verdict;
    } cases[] = {
        {"no-module-native-fallback.log", loose("/tmp/runcap/home/testmod"), native},
        // The engine dropped the é and looked in .../zo.
        {"accented-mod-name.log", loose(QString::fromUtf8("/tmp/runcap/home/zoé")), native},
        // Loose modules put in place, but the package was loaded.
        {"package-found-blank-mod.log", loose("/tmp/runcap/home/my mod"),
         "- The engine is running another qagame, not this mod's: it loaded vm/qagame.qvm from "
         "\"/tmp/runcap/home/my mod/zz-my mod.pk3\""},
        {"loose-found-then-reload.log", loose("/tmp/runcap/home/othermod"),
         "- The engine is running another qagame, not this mod's: it loaded vm/qagame.qvm from "
         "\"/tmp/runcap/home/testmod\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        const Reading r = readLog(c.log, c.placed);
        ASSERT_FALSE(r.verdicts.isEmpty());
        EXPECT_EQ(r.verdicts.first(), c.verdict);
        EXPECT_EQ(r.failures, QStringList());
    }
}

TEST(EngineLineReader, FailuresAndWarnings) {
    const Reading crash =
        readLog("loose-found-compile-error.log", loose("/tmp/runcap/home/testmod"));
    EXPECT_EQ(crash.verdicts, QStringList());
    EXPECT_EQ(crash.failures,
              QStringList({"ERROR: VM_CompileX86: jump target out of range at offset -1",
                           "----- Server Shutdown (Server crashed: VM_CompileX86: jump target out "
                           "of range at offset -1) -----"}));

    const Reading refused =
        readLog("loose-refused-vm-create-failed.log", loose("/tmp/runcap/home/testmod"));
    EXPECT_EQ(refused.warnings,
              QStringList({"Warning: vm/qagame.qvm does not have a recognisable magic number in "
                           "its header"}));
    EXPECT_EQ(refused.failures,
              QStringList({"----- Server Shutdown (Server fatal crashed: VM_Create on game "
                           "failed) -----",
                           "VM_Create on game failed"}));
    EXPECT_EQ(refused.verdicts, QStringList());

    const Reading noMap = readLog("map-not-found.log", loose("/tmp/runcap/home/testmod"));
    EXPECT_EQ(noMap.failures, QStringList({"Can't find map maps/nosuchmap.bsp"}));
    EXPECT_EQ(noMap.map, QString());
}

TEST(EngineLineReader, AReloadThatDidNotHappenIsToldInRed) {
    const Reading r =
        readLog("loose-found-reload-map-not-found.log", loose("/tmp/runcap/home/testmod"),
                "Can't find map maps/nosuchmap.bsp");
    EXPECT_EQ(
        r.verdicts,
        QStringList({"+ Running your qagame.qvm" + builtText,
                     "- The modules were not loaded again: Can't find map maps/nosuchmap.bsp"}));
    EXPECT_EQ(r.map, QString("oa_dm1")) << "the map still played";

    run::EngineLineReader reader;
    EXPECT_FALSE(reader.reloadNotSeen("the server ended").has_value()) << "none was asked for";
    reader.reloadAsked();
    const auto verdict = reader.reloadNotSeen("the server ended");
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(verdict->text, QString("The modules were not loaded again: the server ended"));
    EXPECT_FALSE(verdict->good);
    EXPECT_FALSE(reader.reloadPending());
}

TEST(EngineLineReader, ColourCodesAreLeftOut) {
    run::EngineLineReader reader;
    EXPECT_EQ(reader.read("^3!readconfig: ^7could not open admin config file admin.dat").text,
              QString("!readconfig: could not open admin config file admin.dat"));
    EXPECT_EQ(reader.read("broadcast: print \"Sarge^7 entered the game\\n\"").text,
              QString("broadcast: print \"Sarge entered the game\\n\""));
    EXPECT_EQ(reader.read("2^^ up ^").text, QString("2^^ up ^"));

    // In the path of a found module a "^" is the folder's own.
    reader.setPlacedModules({{"qagame", "/tmp/a^1b/mod", false, built}});
    reader.read("Loading vm file vm/qagame.qvm...");
    reader.read("File \"vm/qagame.qvm\" found at \"/tmp/a^1b/mod\"");
    const auto verdict = reader.read("VM file qagame compiled to 1273425 bytes of code").verdict;
    ASSERT_TRUE(verdict.has_value());
    EXPECT_TRUE(verdict->good) << verdict->text.toStdString();
}
