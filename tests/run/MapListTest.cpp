/*
 * Checks that mapsInGameFolder() gathers map names from a game folder's .pk3 files.
 */
#include "run/MapList.h"
#include "RunTestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MapList, TheBspEntriesOfTheGameFoldersPackages) {
    QTemporaryDir dir;
    const QString game = dir.filePath("baseoa");
    run_test::writeArchive(game + "/pak1-maps.pk3",
                           {"maps/oa_dm1.bsp", "maps/oa_dm1.aas", "maps/ctf/oa_ctf2.bsp",
                            "levelshots/oa_dm1.jpg", "MAPS/Q3DM17.BSP"});
    run_test::writeArchive(game + "/pak6-patch.pk3", {"maps/oa_dm1.bsp", "maps/am_galmevish.bsp"});
    // Not packages the engine reads, or not readable ones.
    run_test::writeFile(game + "/broken.pk3", "not a zip archive");
    run_test::writeArchive(game + "/maps.zip", {"maps/zipped.bsp"});

    // oa_dm1 is in two packages but listed once. Subfolders stay in the name, and case is ignored
    // both in "MAPS/" and in sorting, which puts Q3DM17 last.
    EXPECT_EQ(run::mapsInGameFolder(game),
              QStringList({"am_galmevish", "ctf/oa_ctf2", "oa_dm1", "Q3DM17"}));
    EXPECT_EQ(run::mapsInGameFolder(dir.filePath("missing")), QStringList());
}
