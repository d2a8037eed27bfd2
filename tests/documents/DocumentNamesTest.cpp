#include "documents/DocumentNames.h"

#include <gtest/gtest.h>

using namespace documents;

TEST(DocumentNames, UntitledCaptionsAreTheFirstSixCharacters) {
    EXPECT_EQ(untitledCaption(12), QString("Source 12"));
    const struct {
        const char* caption;
        bool untitled;
    } cases[] = {{"Source 1", true},     {"Source", true},    {"/home/q3/Source/g_main.c", false},
                 {"Sourcefile.c", true}, {"source 1", false}, {"Sourc", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isUntitledCaption(c.caption), c.untitled) << c.caption;
}

TEST(DocumentNames, OnlyExactCAndHNamesAreRecolouredAfterSave) {
    const struct {
        const char* path;
        bool highlighted;
    } cases[] = {{"/q3/g_main.c", true}, {"/q3/g_local.h", true},     {"/q3/G_MAIN.C", false},
                 {"/q3/a.H", false},     {"/q3/tool.cpp", false},     {"/q3/notes.txt", false},
                 {"/q3/c", false},       {"/q3/archive.c.bak", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isHighlightedCName(c.path), c.highlighted) << c.path;
}

TEST(DocumentNames, TheModifiedMarkComesAndGoesAndNeverNamesTheFile) {
    const struct {
        const char* caption;
        bool modified;
        const char* shown;
    } cases[] = {
        {"/q3/cg_main.c", true, "*/q3/cg_main.c"},
        {"*/q3/cg_main.c", true, "*/q3/cg_main.c"},
        {"*/q3/cg_main.c", false, "/q3/cg_main.c"},
        {"/q3/cg_main.c", false, "/q3/cg_main.c"},
        {"Source 3", true, "*Source 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markedCaption(c.caption, c.modified), QString(c.shown)) << c.caption;

    EXPECT_EQ(captionPath("*/q3/cg_main.c"), QString("/q3/cg_main.c"));
    EXPECT_EQ(captionPath("*/q3/cg_main.c - Colour Coding..."), QString("/q3/cg_main.c"));
    EXPECT_TRUE(isUntitledCaption(captionPath("*Source 3")));
}
