#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Surroundings {
    QTemporaryDir temp;
    QString own = temp.path() + QStringLiteral("/tarnwix-%1").arg(getuid());
    QString record = temp.path() + "/cache/tarnwix/runtime-folder";

    platform::RuntimeFolderChoice choose() const {
        return platform::chooseRuntimeFolder(QString(), temp.path(), record);
    }
};

bool makeFolder(const QString& path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    return mkdir(name.constData(), 0700) == 0 && chmod(name.constData(), mode) == 0;
}

// A fallback folder that is taken but not private gives way to a fresh
// private one, says why, and later choices agree on the fresh one.
void expectFreshFolderInstead(const Surroundings& s, const QString& reason) {
    const platform::RuntimeFolderChoice choice = s.choose();
    ASSERT_FALSE(choice.folder.isEmpty()) << choice.warning.toStdString();
    EXPECT_NE(choice.folder, s.own);
    EXPECT_TRUE(choice.folder.startsWith(s.own + "-")) << choice.folder.toStdString();
    EXPECT_TRUE(platform::isPrivateFolder(choice.folder));
    EXPECT_TRUE(choice.warning.contains(s.own + " " + reason)) << choice.warning.toStdString();
    EXPECT_TRUE(choice.warning.contains(choice.folder)) << choice.warning.toStdString();
    const platform::RuntimeFolderChoice again = s.choose();
    EXPECT_EQ(again.folder, choice.folder);
    EXPECT_TRUE(again.warning.isEmpty());
}

} // namespace

TEST(RuntimeFolder, TheSessionsFolderWinsWhenItExists) {
    Surroundings s;
    EXPECT_EQ(platform::chooseRuntimeFolder(s.temp.path(), s.temp.path(), s.record).folder,
              s.temp.path());
    EXPECT_EQ(
        platform::chooseRuntimeFolder(s.temp.path() + "/gone", s.temp.path(), s.record).folder,
        s.own);
}

TEST(RuntimeFolder, APrivateFallbackIsMadeOrTakenAsFound) {
    for (bool present : {false, true}) {
        Surroundings s;
        if (present) {
            ASSERT_TRUE(makeFolder(s.own, 0700));
        }
        const platform::RuntimeFolderChoice choice = s.choose();
        EXPECT_EQ(choice.folder, s.own);
        EXPECT_TRUE(choice.warning.isEmpty()) << choice.warning.toStdString();
        EXPECT_TRUE(platform::isPrivateFolder(s.own));
    }
}

TEST(RuntimeFolder, AFallbackOthersCouldReachIsPassedOver) {
    struct Case {
        const char* what;
        std::function<bool(const Surroundings&)> prepare;
        QString reason;
    } cases[] = {
        {"open to all", [](const Surroundings& s) { return makeFolder(s.own, 0777); },
         "has mode 0777, not 0700"},
        {"open to the group", [](const Surroundings& s) { return makeFolder(s.own, 0750); },
         "has mode 0750, not 0700"},
        {"a link to a private folder",
         [](const Surroundings& s) {
             const QString real = s.temp.path() + "/real";
             return makeFolder(real, 0700) && QFile::link(real, s.own);
         },
         "is a symbolic link"},
        {"a file",
         [](const Surroundings& s) {
             QFile file(s.own);
             return file.open(QIODevice::WriteOnly);
         },
         "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surroundings s;
        ASSERT_TRUE(c.prepare(s));
        expectFreshFolderInstead(s, c.reason);
    }
}

TEST(RuntimeFolder, AnotherUsersFallbackIsPassedOver) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    Surroundings s;
    ASSERT_TRUE(makeFolder(s.own, 0700));
    ASSERT_EQ(chown(QFile::encodeName(s.own).constData(), 65534, 65534), 0);
    expectFreshFolderInstead(s, "belongs to another user (uid 65534)");
}

TEST(RuntimeFolder, ARecordedFolderIsTrustedOnlyWhileItIsPrivate) {
    Surroundings s;
    ASSERT_TRUE(makeFolder(s.own, 0777));
    const QString first = s.choose().folder;
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(chmod(QFile::encodeName(first).constData(), 0777), 0);
    const platform::RuntimeFolderChoice next = s.choose();
    EXPECT_NE(next.folder, first);
    EXPECT_TRUE(platform::isPrivateFolder(next.folder));
}

TEST(RuntimeFolder, StartsAtTheSameMomentAgreeOnTheFreshFolder) {
    Surroundings s;
    ASSERT_TRUE(makeFolder(s.own, 0777));
    std::vector<QString> chosen(8);
    std::vector<std::thread> starts;
    for (QString& folder : chosen)
        starts.emplace_back([&s, &folder] { folder = s.choose().folder; });
    for (std::thread& t : starts)
        t.join();
    ASSERT_FALSE(chosen[0].isEmpty());
    for (const QString& folder : chosen)
        EXPECT_EQ(folder, chosen[0]);
}

TEST(RuntimeFolder, AnUnwritableRecordIsSaid) {
    Surroundings s;
    ASSERT_TRUE(makeFolder(s.own, 0777));
    QFile blocker(s.temp.path() + "/cache");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where its folder would be
    const platform::RuntimeFolderChoice choice = s.choose();
    EXPECT_TRUE(platform::isPrivateFolder(choice.folder));
    EXPECT_TRUE(choice.warning.contains("Later starts will not find this one"))
        << choice.warning.toStdString();
}
