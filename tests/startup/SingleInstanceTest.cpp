// The single instance with real processes: the built program started as a
// second instance while this test process plays the first one.
#include "startup/Instance.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnvironment.h"

#include "platform/InstanceChannel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using test_support::waitUntil;

namespace {

QString programPath() {
    return test_support::programDir() + "/tarnwix";
}

std::unique_ptr<QProcess> startProgram(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(programPath());
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    return process;
}

bool finished(const QProcess& p) {
    return p.state() == QProcess::NotRunning;
}

QStringList captions(frmMain& main) {
    QStringList list;
    for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
        list << w->windowTitle();
    return list;
}

QString writeSource(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("int main(void) { return 0; }\n");
    return path;
}

} // namespace

TEST(SingleInstance, SecondStartForwardsItsFileAndEndsQuickly) {
    ASSERT_TRUE(startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName)));
    test_support::LoadedMainWindow main;
    QTemporaryDir dir;
    const QString path = writeSource(dir, "g main.c");

    QElapsedTimer clock;
    clock.start();
    auto second = startProgram({path});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return captions(*main).contains(path); }));
}

TEST(SingleInstance, EmptySecondStartRaisesTheVisibleWindowAndOpensNothing) {
    ASSERT_TRUE(startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName)));
    test_support::LoadedMainWindow main;
    main->showMinimized();
    auto second = startProgram({});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return !main->isMinimized(); }));
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST(SingleInstance, EmptySecondStartShowsAHiddenWindow) {
    ASSERT_TRUE(startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName)));
    test_support::LoadedMainWindow main;
    main->hide();
    auto second = startProgram({});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST(SingleInstance, EmptyPayloadChangesNothing) {
    ASSERT_TRUE(startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName)));
    test_support::LoadedMainWindow main;
    main->hide();
    bool sent = false;
    const QString name = QLatin1String(startup::kMainWindowMark);
    // The program never sends an empty payload, so a raw client does; it runs
    // on a thread because the answer comes from this thread's event loop.
    std::thread client([&] { sent = platform::instance_client::sendCommand(name, {}, 5000); });
    EXPECT_TRUE(waitUntil([&] { return sent; }, 6000));
    client.join();
    EXPECT_FALSE(main->isVisible());
}

TEST(SingleInstance, StartsDuringTheFirstStartWaitForItsWindow) {
    // Five files opened at once from a file manager start five processes
    // while the first one is still starting: none may be lost.
    ASSERT_TRUE(startup::IsFirstInstance(QLatin1String(startup::kInstanceMutexName)));
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> starts;
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        paths << writeSource(dir, QStringLiteral("file%1.c").arg(i));
        starts.push_back(startProgram({paths.last()}));
    }
    QTest::qWait(1200); // the first instance's splash second
    for (const auto& p : starts)
        EXPECT_FALSE(finished(*p)) << "a start ended before the window was marked";

    test_support::LoadedMainWindow main;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& p : starts)
                if (!finished(*p))
                    return false;
            return true;
        },
        15000));
    EXPECT_TRUE(waitUntil([&] { return captions(*main).size() == 5; }));
    for (const QString& path : paths)
        EXPECT_TRUE(captions(*main).contains(path)) << path.toStdString();
}

TEST(SingleInstance, SecondRealStartEndsWhileTheFirstRuns) {
    auto first = startProgram({});
    const QString name = QLatin1String(startup::kMainWindowMark);
    ASSERT_TRUE(platform::instance_client::waitForServer(name, 15000));
    EXPECT_EQ(platform::instance_client::isVisible(name, 5000), 1);

    QElapsedTimer clock;
    clock.start();
    auto second = startProgram({});
    ASSERT_TRUE(waitUntil([&] { return finished(*second); }, 10000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(finished(*first));
    first->terminate();
    if (!first->waitForFinished(5000))
        first->kill();
}
