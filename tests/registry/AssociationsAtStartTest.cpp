// The associations made as the main window loads: never a wait on the
// window's thread, one program named by all of one start's associations,
// and a start that goes on whatever fails.
#include "registry/AssociationsAtStart.h"
#include "RegistryTestSupport.h"
#include "platform/FileLock.h"
#include "registry/DesktopEntry.h"
#include "registry/RegistryStore.h"
#include "support/MainWindowHarness.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

QString openCommand(const QString& storePath, const QString& className) {
    cRegistry r(storePath);
    r.setClassKey(cRegistry::HKEY_CLASSES_ROOT);
    r.setSectionKey(className + "\\shell\\open\\command");
    return r.Value().toString();
}

} // namespace

TEST(AssociationsAtStart, AStoreAndDesktopThatCannotBeWrittenLeaveTheStartIntact) {
    QTemporaryDir dir;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Files where the data and configuration folders should be.
    write(dir.filePath("data"), "x");
    write(dir.filePath("config"), "x");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    testing::internal::CaptureStderr();
    {
        test_support::LoadedMainWindow main;
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->windowTitle(), QString("Tarnwix v2.5"));
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_CONFIG_HOME", configHome);
    EXPECT_NE(errors.find("Tarnwix: file associations: Failed to set registry value Key: "
                          "'-2147483648',Section: '.C',Key: '' to value: 'C.Source' (Cannot make "
                          "the folder of "),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("applications/tarnwix.desktop: its folder cannot be made"),
              std::string::npos)
        << errors;
}

TEST(AssociationsAtStart, AnotherCopyHoldingTheStoreDelaysThemWithoutHoldingUpTheWindow) {
    const QString store = registry::RegistryStore::userStorePath();
    QFile::remove(store);
    QDir().mkpath(QFileInfo(store).absolutePath());
    platform::FileLock otherCopy;
    ASSERT_EQ(otherCopy.tryAcquire(store + ".lock"), platform::FileLock::Attempt::Locked);

    test_support::LoadedMainWindow main;
    auto* associations = main->findChild<registry::AssociationsAtStart*>();
    ASSERT_NE(associations, nullptr);
    // The window is up and answers while the associations wait their turn.
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(associations->isDone());
    QTRY_VERIFY(associations->attempts() >= 3);
    EXPECT_FALSE(associations->isDone());
    EXPECT_FALSE(QFileInfo::exists(store));

    otherCopy.release();
    QTRY_VERIFY_WITH_TIMEOUT(associations->isDone(), 5000);
    EXPECT_EQ(openCommand(store, "C.Source"),
              "\"" + QCoreApplication::applicationFilePath() + "\" \"%1\"");
}

TEST(AssociationsAtStart, AStoreHeldTooLongIsGivenUpWithALine) {
    QTemporaryDir dir;
    const QString store = dir.filePath("Tarnwix/registry.reg");
    QDir().mkpath(QFileInfo(store).absolutePath());
    platform::FileLock otherCopy;
    ASSERT_EQ(otherCopy.tryAcquire(store + ".lock"), platform::FileLock::Attempt::Locked);
    registry::DesktopFolders folders;
    folders.dataHome = dir.filePath("data");
    folders.configHome = dir.filePath("config");
    registry::AssociationsAtStart associations("/opt/tarnwix/tarnwix", dir.path(), store, folders);
    QStringList failures;
    QObject::connect(&associations, &registry::AssociationsAtStart::finished,
                     [&](const QStringList& f) { failures = f; });
    testing::internal::CaptureStderr();
    associations.start();
    QTRY_VERIFY_WITH_TIMEOUT(associations.isDone(),
                             registry::AssociationsAtStart::kGiveUpMs + 5000);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("Another process holds the lock")) << qPrintable(failures[0]);
    EXPECT_NE(errors.find("no associations were made at this start"), std::string::npos);
    // Nothing was written without the lock.
    EXPECT_FALSE(QFileInfo::exists(store));
    EXPECT_FALSE(QFileInfo::exists(folders.dataHome));
}

// Copies of the program, each at its own path, starting at the same moment:
// the store's three classes and the desktop entry all name one of them.
TEST(AssociationsAtStart, CopiesStartingAtOnceLeaveAssociationsOfOneProgram) {
    constexpr int kCopies = 4;
    QTemporaryDir dir;
    const QString store = dir.filePath("Tarnwix/registry.reg");
    registry::DesktopFolders folders;
    folders.dataHome = dir.filePath("data");
    folders.configHome = dir.filePath("config");
    for (int round = 0; round < 3; ++round) {
        std::vector<pid_t> children;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid != 0) {
                children.push_back(pid);
                continue;
            }
            registry::AssociationsAtStart associations(QString("/opt/copy%1/tarnwix").arg(copy),
                                                       dir.path(), store, folders);
            QEventLoop loop;
            QObject::connect(&associations, &registry::AssociationsAtStart::finished, &loop,
                             &QEventLoop::quit);
            associations.start();
            if (!associations.isDone())
                loop.exec();
            _exit(0);
        }
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const QString command = openCommand(store, "C.Source");
        ASSERT_TRUE(command.startsWith("\"/opt/copy")) << qPrintable(command);
        EXPECT_EQ(openCommand(store, "C.Header"), command);
        EXPECT_EQ(openCommand(store, "CPP.Source"), command);
        QFile entry(folders.dataHome + "/applications/tarnwix.desktop");
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        EXPECT_EQ("\"" + registry::entryProgram(QString::fromUtf8(entry.readAll())) + "\" \"%1\"",
                  command);
    }
}
