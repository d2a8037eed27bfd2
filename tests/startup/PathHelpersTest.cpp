#include "platform/PathHelpers.h"
#include "platform/InstanceLock.h"
#include "startup/Instance.h"

#include <gtest/gtest.h>

TEST(PathHelpers, CutAtTheLastSeparator) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* stripped;
    } cases[] = {
        {"C:\\a\\b.c", "b.c", "C:\\a", "C:\\a\\b"},
        {"makefile", "", "", ""},
        {"/home/u/mod/g_main.c", "g_main.c", "/home/u/mod", "/home/u/mod/g_main"},
        {"c:\\mod.v2\\readme", "readme", "c:\\mod.v2", "c:\\mod"},
        {"a/b\\c.d", "c.d", "a/b", "a/b\\c"},
        {"c:\\", "", "c:", ""},
        {"/", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameFromPath(c.path), QString(c.name)) << c.path;
        EXPECT_EQ(FolderFromPath(c.path), QString(c.folder)) << c.path;
        EXPECT_EQ(StripExtension(c.path), QString(c.stripped)) << c.path;
    }
}

TEST(CommandPayload, EmptyCommandLineIsOneZeroByte) {
    EXPECT_EQ(startup::CommandPayload(QString()), QByteArray(1, '\0'));
    const QString line = QStringLiteral("\"/home/u/mod/g_main.c\"");
    EXPECT_EQ(startup::CommandPayload(line), line.toLocal8Bit());
    EXPECT_EQ(startup::CommandFromPayload(startup::CommandPayload(line)), line);
}

TEST(InstanceLock, SecondHolderIsRefusedUntilReleased) {
    EXPECT_TRUE(startup::IsFirstInstance(QStringLiteral("lock-test")));
    platform::InstanceLock other;
    EXPECT_FALSE(other.acquire(QStringLiteral("lock-test")));
    startup::ReleaseInstanceMutex();
    EXPECT_TRUE(other.acquire(QStringLiteral("lock-test")));
}
