/*
 * Checks where a build's error file goes and how the argument list for rd is put together, judging
 * by path strings alone.
 */
#include "modbuild/BuildRunSteps.h"

#include <gtest/gtest.h>

using namespace modbuild;

TEST(BuildRunSteps, ErrorFileLiesBesideTheFirstSourceElseBesideTheBatch) {
    // A bare "main.c" names no folder, so the batch's folder is used, just as for an empty list.
    // The blank before the backslash in "c:\my proj \main.c" has to survive.
    const struct {
        QStringList sources;
        QString batch;
        QString errorFile;
    } cases[] = {
        {{"c:\\proj\\main.c", "d:\\other\\x.c"},
         "c:\\mymod\\cgame\\twscom.bat",
         "c:\\proj\\tws.err"},
        {{"c:\\my proj \\main.c"}, "c:\\proj\\twscom.bat", "c:\\my proj \\tws.err"},
        {{}, "c:\\mymod\\cgame\\twscom.bat", "c:\\mymod\\cgame\\tws.err"},
        {{}, "/home/u/mod/ui/twscom.bat", "/home/u/mod/ui/tws.err"},
        {{"main.c"}, "/home/u/mod/ui/twscom.bat", "/home/u/mod/ui/tws.err"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorFilePath(c.sources, c.batch), c.errorFile) << c.errorFile.toStdString();
}

TEST(BuildRunSteps, RedirectorGetsEachPathAsOneArgument) {
    EXPECT_EQ(rdProgram("/opt/my tw/bin"), "/opt/my tw/bin/rd");
    EXPECT_EQ(
        rdArguments("/home/u/my  mod/cgame/twscom.bat", "/home/u/my  mod/cgame/tws.err"),
        (QStringList{"/home/u/my  mod/cgame/twscom.bat", ">", "/home/u/my  mod/cgame/tws.err"}));
}
