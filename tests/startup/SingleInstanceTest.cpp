// The single instance with real processes: the built program started as a
// second instance while this test process plays the first one.
#include "startup/Instance.h"
#include "support/DocumentWindows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include "mainwindow/frmSplash.h"
#include "platform/InstanceChannel.h"
#include "platform/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using test_support::captions;
using test_support::waitUntil;

namespace {

std::unique_ptr<QProcess>
startProgram(const QStringList& arguments, const QString& workingFolder = QString(),
             QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(test_support::programDir() + "/tarnwix");
    process->setArguments(arguments);
    process->setWorkingDirectory(workingFolder);
    process->setProcessChannelMode(channels);
    process->start();
    return process;
}

bool finished(const QProcess& p) {
    return p.state() == QProcess::NotRunning;
}

QString writeSource(const QString& folder, const QString& name) {
    const QString path = folder + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("int main(void) { return 0; }\n");
    return path;
}

bool takeFirstInstance() {
    return startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName));
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    void set(const char* name, const QByteArray& value) {
        remember(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    void remember(const char* name) {
        if (!saved.contains(name))
            saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    QMap<QByteArray, QByteArray> saved;
};

} // namespace

TEST(SingleInstance, SecondStartOpensEachOfItsFilesFromItsOwnFolder) {
    ASSERT_TRUE(takeFirstInstance());
    test_support::LoadedMainWindow main;
    QTemporaryDir dir;
    const QStringList paths = {writeSource(dir.path(), "g main.c"), writeSource(dir.path(), "b.c"),
                               writeSource(dir.path(), "sub/c.c")};
    // The first instance's folder is this test's, not the second start's.
    auto second = startProgram({"g main.c", "./b.c", "sub/c.c"}, dir.path());
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return captions(*main) == paths; }))
        << captions(*main).join(", ").toStdString();
}

TEST(SingleInstance, EmptySecondStartRaisesTheVisibleWindowAndOpensNothing) {
    ASSERT_TRUE(takeFirstInstance());
    test_support::LoadedMainWindow main;
    main->showMinimized();
    auto second = startProgram({});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return !main->isMinimized(); }));
    EXPECT_TRUE(test_support::mdiArea(*main)->subWindowList().isEmpty());
}

TEST(SingleInstance, EmptySecondStartShowsAHiddenWindow) {
    ASSERT_TRUE(takeFirstInstance());
    test_support::LoadedMainWindow main;
    main->hide();
    auto second = startProgram({});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return main->isVisible(); }));
    EXPECT_TRUE(test_support::mdiArea(*main)->subWindowList().isEmpty());
}

TEST(SingleInstance, EmptyPayloadChangesNothing) {
    ASSERT_TRUE(takeFirstInstance());
    test_support::LoadedMainWindow main;
    main->hide();
    std::atomic<bool> sent{false};
    const QString name = QLatin1String(startup::kMainWindowMark);
    // The program never sends an empty payload, so a raw client does; it runs
    // on a thread because the answer comes from this thread's event loop.
    std::thread client(
        [&] { sent = platform::instance_client::sendCommand(name, {}, QDeadlineTimer(5000)); });
    EXPECT_TRUE(waitUntil([&] { return sent.load(); }, 6000));
    client.join();
    // The answer came once the request was taken; what it asks for was posted
    // before, so this carries it out.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(main->isVisible());
}

TEST(SingleInstance, StartsDuringTheFirstStartWaitForItsWindow) {
    // Five files opened at once from a file manager start five processes
    // while the first one is still showing its splash: none may be lost.
    ASSERT_TRUE(takeFirstInstance());
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> starts;
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        paths << writeSource(dir.path(), QStringLiteral("file%1.c").arg(i));
        starts.push_back(startProgram({paths.last()}));
    }
    std::unique_ptr<test_support::LoadedMainWindow> main;
    bool endedBeforeTheMark = false;
    auto* splash = new frmSplash([&](frmSplash* s) {
        for (const auto& p : starts)
            endedBeforeTheMark = endedBeforeTheMark || finished(*p);
        main = std::make_unique<test_support::LoadedMainWindow>();
        s->close();
    });
    splash->show();
    ASSERT_TRUE(waitUntil([&] { return main != nullptr; }));
    EXPECT_FALSE(endedBeforeTheMark) << "a start ended before the window was marked";
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& p : starts)
                if (!finished(*p))
                    return false;
            return true;
        },
        15000));
    EXPECT_TRUE(waitUntil([&] { return captions(**main).size() == 5; }));
    for (const QString& path : paths)
        EXPECT_TRUE(captions(**main).contains(path)) << path.toStdString();
}

// The second start says that it got no answer, and fails, though the file
// may still open.
TEST(SingleInstance, AFrozenFirstInstanceLetsTheSecondStartEndAndOpensItsFileLater) {
    ASSERT_TRUE(takeFirstInstance());
    test_support::LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeSource(dir.path(), "g_main.c");
    auto second = startProgram({path}, QString(), QProcess::SeparateChannels);
    // This thread runs no events while it waits: the first instance is frozen.
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_NE(second->exitCode(), 0);
    const QString said = QString::fromLocal8Bit(second->readAllStandardError());
    EXPECT_TRUE(said.contains("did not answer within 5000 ms") && said.contains(path))
        << said.toStdString();
    EXPECT_TRUE(captions(*main).isEmpty());
    // Thawed, it finds the request of a sender that has long gone.
    EXPECT_TRUE(waitUntil([&] { return captions(*main) == QStringList{path}; }));
}

// The lock is held (by this test) but no window ever answers.
TEST(SingleInstance, ASecondStartThatFindsNoWindowSaysSoAndFails) {
    ASSERT_TRUE(takeFirstInstance());
    QTemporaryDir dir;
    const QString path = writeSource(dir.path(), "g_main.c");
    auto second = startProgram({path}, QString(), QProcess::SeparateChannels);
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_NE(second->exitCode(), 0);
    const QString said = QString::fromLocal8Bit(second->readAllStandardError());
    EXPECT_TRUE(said.contains("was not handed over") && said.contains(path)) << said.toStdString();
}

TEST(SingleInstance, AFallbackFolderOthersCanEnterIsPassedOverAndStartsStillMeet) {
    // No runtime folder from the session, and the fallback folder taken first
    // by someone else, open to all, with the lock held and a listener in it.
    QTemporaryDir hostile;
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", QByteArray());
    environment.set("TMPDIR", QFile::encodeName(hostile.path()));
    const QString taken = hostile.path() + QStringLiteral("/tarnwix-%1").arg(getuid());
    ASSERT_TRUE(QDir().mkdir(taken));
    ASSERT_EQ(chmod(QFile::encodeName(taken).constData(), 0777), 0);
    const int lock = open(QFile::encodeName(taken + "/Tarnwix_APPLICATION_MUTEX").constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    QLocalServer listener;
    ASSERT_TRUE(listener.listen(taken + "/Tarnwix_APPLICATION"));
    int overheard = 0;
    QObject::connect(&listener, &QLocalServer::newConnection, [&] { ++overheard; });

    ASSERT_TRUE(takeFirstInstance());
    EXPECT_NE(platform::runtimeFolder(), taken);
    EXPECT_TRUE(platform::isPrivateFolder(platform::runtimeFolder()));
    {
        test_support::LoadedMainWindow main;
        QTemporaryDir dir;
        const QString path = writeSource(dir.path(), "g_main.c");
        auto second = startProgram({"g_main.c"}, dir.path());
        ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
        EXPECT_TRUE(waitUntil([&] { return captions(*main) == QStringList{path}; }));
    }
    EXPECT_EQ(overheard, 0);
    close(lock);
}

TEST(SingleInstance, SecondRealStartEndsWhileTheFirstRuns) {
    auto first = startProgram({});
    const QString name = QLatin1String(startup::kMainWindowMark);
    ASSERT_TRUE(platform::instance_client::waitForServer(name, QDeadlineTimer(15000)));
    EXPECT_EQ(platform::instance_client::isVisible(name, QDeadlineTimer(5000)), 1);

    auto second = startProgram({});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(finished(*first));
    first->terminate();
    if (!first->waitForFinished(5000))
        first->kill();
}
