#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Paths, JoinTakesTheFolderStyle) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"c:\\mod\\cgame", "twscom.bat", "c:\\mod\\cgame\\twscom.bat"},
        {"/home/u/mod/cgame", "twscom.bat", "/home/u/mod/cgame/twscom.bat"},
        {"/", "x", "/x"},
        {"c:\\", "x", "c:\\x"},
        {"c:/a\\b", "x", "c:/a\\b/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinPath(c.folder, c.name), QString(c.joined)) << c.folder;
}

TEST(Paths, SeparatorsAndDrives) {
    EXPECT_EQ(lastSeparator("a\\b/c"), 3);
    EXPECT_EQ(lastSeparator("a/b\\c"), 3);
    EXPECT_EQ(lastSeparator("abc"), -1);
    EXPECT_EQ(inFolderStyle("/home/mod", "..\\cgame"), QString("../cgame"));
    EXPECT_EQ(inFolderStyle("c:\\mod", "..\\cgame"), QString("..\\cgame"));
    EXPECT_TRUE(hasDriveLetter("c:\\mod"));
    EXPECT_FALSE(hasDriveLetter("/c:/mod"));
    EXPECT_FALSE(hasDriveLetter("1:"));
}
