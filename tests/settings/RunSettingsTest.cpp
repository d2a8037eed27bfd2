/*
 * Checks that the run settings take defaults from an empty store and come back unchanged after
 * being written. Reading fills an object the caller already has, so old values in it must be
 * overwritten too.
 */
#include "settings/RunSettings.h"
#include "settings/SettingsStore.h"
#include "support/MapSettingsBackend.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

using test_support::MapSettingsBackend;

TEST(RunSettings, DefaultsWhenMissingAndEveryValueBackAfterARoundTrip) {
    MapSettingsBackend backend;
    RunSettings settings;
    // Planted before reading: if a missing key were merely skipped, this text would survive.
    settings.modName = "left over";
    readRunSettings(backend, settings);
    EXPECT_EQ(settings.modName, QString()) << "a missing key gives the default";
    EXPECT_FALSE(settings.usePackage);
    // Compared with a new object, so the test holds whatever the default folders are.
    EXPECT_EQ(settings.assetFolders, RunSettings().assetFolders);

    RunSettings changed;
    changed.engineProgram = "/opt/ioq3/ioq3ded";
    changed.basePath = "/usr/lib/openarena-server";
    changed.baseGame = "baseoa";
    changed.homePath = "/home/me/q3 home";
    changed.modName = "My Mod";
    changed.map = "oa_dm1";
    changed.usePackage = true;
    // Quotes and spaces must come through the store as they are.
    changed.extraArguments = "+set sv_hostname \"x y\"";
    changed.packageFolder = "/home/me/out";
    changed.packageName = "mymod.pk3";
    // A stored empty text has to stay apart from a missing key, which would bring the default
    // back.
    changed.assetFolders = "";
    writeRunSettings(backend, changed);
    EXPECT_EQ(backend.values.value("RunUsePackage"), QString("True"));
    // Starts from defaults, so the values compared below can only have come from the store.
    RunSettings again;
    readRunSettings(backend, again);
    EXPECT_EQ(again.engineProgram, changed.engineProgram);
    EXPECT_EQ(again.basePath, changed.basePath);
    EXPECT_EQ(again.baseGame, changed.baseGame);
    EXPECT_EQ(again.homePath, changed.homePath);
    EXPECT_EQ(again.modName, changed.modName);
    EXPECT_EQ(again.map, changed.map);
    EXPECT_TRUE(again.usePackage);
    EXPECT_EQ(again.extraArguments, changed.extraArguments);
    EXPECT_EQ(again.packageFolder, changed.packageFolder);
    EXPECT_EQ(again.packageName, changed.packageName);
    EXPECT_EQ(again.assetFolders, QString()) << "emptied on purpose, not the default";
}
