#include "workspace/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using workspace::FolderListing;

// Read in the smallest slices, a folder gives the names the whole listing
// gave: files, hidden ones and links, no folders, by name without regard to
// letter case.
TEST(FolderListing, SlicesGiveTheWholeListingsNamesInItsOrder) {
    QTemporaryDir dir;
    for (int i = 0; i < 600; ++i) {
        QFile(dir.filePath(QString(i % 2 ? "File%1.c" : "file%1.H").arg(i)))
            .open(QIODevice::WriteOnly);
    }
    for (const char* name : {".hidden", "B.txt", "a.txt", "_x", "\xc3\x89t\xc3\xa9.c"})
        QFile(dir.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("sub");
    QFile::link(dir.filePath("a.txt"), dir.filePath("link.c"));
    QFile::link(dir.filePath("gone"), dir.filePath("broken.c"));
    QFile::link(dir.path(), dir.filePath("loop"));

    FolderListing listing(dir.path());
    ASSERT_TRUE(listing.problem().isEmpty());
    int slices = 1;
    while (!listing.readFor(0))
        ++slices;
    EXPECT_GT(slices, 1);
    EXPECT_EQ(listing.sortedNames(), QDir(dir.path())
                                         .entryList(QDir::Files | QDir::Hidden | QDir::System,
                                                    QDir::Name | QDir::IgnoreCase));
}
