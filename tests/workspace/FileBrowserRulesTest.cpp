#include "workspace/FileBrowserRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace workspace;

namespace {

void writeFile(const QString& file, const QByteArray& bytes, bool executable) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));
}

} // namespace

TEST(FileBrowserRules, FullPathHasNoDoubledSeparatorAtARoot) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"/", "notes.txt", "/notes.txt"},
        {"c:\\", "notes.txt", "c:\\notes.txt"},
        {"C:/", "notes.txt", "C:/notes.txt"},
        {"/home/u/mod", "g_main.c", "/home/u/mod/g_main.c"},
        {"c:\\mod\\game", "g_main.c", "c:\\mod\\game\\g_main.c"},
        {"/media/usb", "a b.c", "/media/usb/a b.c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(browserFilePath(c.folder, c.name), QString(c.path)) << c.folder;
}

TEST(FileBrowserRules, RootComesFirstAndEachVolumeOnce) {
    EXPECT_EQ(rootFirst({"/boot", "/", "/media/usb", "/boot"}, "/"),
              QStringList({"/", "/boot", "/media/usb"}));
    EXPECT_EQ(rootFirst({}, "/"), QStringList({"/"}));
    const QStringList roots = volumeRoots();
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.front(), QDir::rootPath());
    EXPECT_EQ(roots.count(QDir::rootPath()), 1);
}

TEST(FileBrowserRules, UnreadableVolumeMessages) {
    EXPECT_EQ(unreadableVolumeMessage("a:"), QString("No formatted diskette on drive A:"));
    EXPECT_EQ(unreadableVolumeMessage("A:/"), QString("No formatted diskette on drive A:"));
    EXPECT_EQ(unreadableVolumeMessage("/media/cdrom"),
              QString("No Disk was found on drive /media/cdrom"));
    EXPECT_EQ(unreadableVolumeMessage("ab:"), QString("No Disk was found on drive ab:"));
    QTemporaryDir dir;
    EXPECT_TRUE(canListFolder(dir.path()));
    EXPECT_FALSE(canListFolder(dir.filePath("gone")));
}

TEST(FileBrowserRules, WhatIsAProgram) {
    QTemporaryDir dir;
    const QByteArray elf("\x7f"
                         "ELF\x02\x01\x01",
                         7);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool executable;
        bool program;
    } cases[] = {
        {"tool.exe", "MZ", false, true},
        {"TOOL.EXE", "MZ", true, false},
        {"tool.Exe", "MZ", false, false},
        {"q3asm", elf, true, true},
        {"q3asm-noexec", elf, false, false},
        {"build.sh", "#!/bin/sh\n", true, false},
        {"short",
         "\x7f"
         "E",
         true, false},
        {"g_main.c", "int x;\n", false, false},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(c.name);
        writeFile(file, c.bytes, c.executable);
        EXPECT_EQ(isProgramFile(file), c.program) << c.name;
    }
    // A folder is never a program, even with execute permission.
    EXPECT_FALSE(isProgramFile(dir.path()));
    // A missing ".exe" is still meant to start; starting it reports the failure.
    EXPECT_TRUE(isProgramFile(dir.filePath("gone.exe")));
}
