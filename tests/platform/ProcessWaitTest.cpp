#include "platform/ProcessWait.h"
#include "platform/ProcessReaper.h"
#include "support/HeldProcess.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using platform::ProcessEnd;

namespace {

class Wait : public ::testing::Test {
protected:
    // A shell script with its execute permission set.
    QString script(const QString& name, const QByteArray& body) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }
    void run(const QString& program, const QStringList& arguments, qint32 timeoutMs = 60000) {
        end.reset();
        wait->RunAndWait(program, arguments, timeoutMs, [this](const ProcessEnd& e) { end = e; });
    }
    bool ended() {
        return test_support::waitUntil([this] { return end.has_value(); }, 60000);
    }
    // The pid a script wrote into the file, once it is there.
    qint64 pidIn(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test_support::waitUntil([&] { return QFile(path).size() > 0; }));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll().trimmed().toLongLong();
    }
    // A program that starts a tool of its own and then never ends.
    QString loop() {
        return script("loop", "sleep 300 & echo $! > \"" + dir.filePath("tool.pid").toUtf8() +
                                  "\"\nwhile :; do sleep 1; done\n");
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::ProcessWait> wait = platform::makeProcessWait();
    std::optional<ProcessEnd> end;
};

} // namespace

TEST_F(Wait, ReportsTheEndFromTheEventLoopWithTheArgumentsWhole) {
    const QString marker = dir.filePath("args.txt");
    const QString tool = script("tool", "sleep 0.3\nprintf '%s|' \"$@\" > \"$1\"\nexit 3\n");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    run(tool, {marker, "two  words", "x"});
    EXPECT_TRUE(wait->isRunning());
    EXPECT_FALSE(end) << "nothing is told before the event loop runs";
    ASSERT_TRUE(ended());
    EXPECT_FALSE(wait->isRunning());
    EXPECT_EQ(end->how, ProcessEnd::How::Exited);
    EXPECT_EQ(end->exitCode, 3);
    EXPECT_GT(ticks, 0) << "the event loop ran during the wait";
    QFile args(marker);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), (marker + "|two  words|x|").toUtf8());
}

TEST_F(Wait, AProgramThatCannotStartGivesItsReason) {
    for (const QString& program : {dir.filePath("missing"), QString(), dir.path() /* a folder */}) {
        run(program, {"arg"});
        ASSERT_TRUE(ended()) << program.toStdString();
        EXPECT_EQ(end->how, ProcessEnd::How::NotStarted) << program.toStdString();
        EXPECT_FALSE(end->reason.isEmpty());
        EXPECT_FALSE(wait->isRunning());
    }
}

TEST_F(Wait, ATimeOutEndsTheProgramAndWhatItStarted) {
    run(loop(), {}, 300);
    const qint64 tool = pidIn("tool.pid");
    ASSERT_TRUE(ended());
    EXPECT_EQ(end->how, ProcessEnd::How::TimedOut);
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
}

TEST_F(Wait, StopEndsTheGroupBeforeItReturns) {
    run(loop(), {});
    const qint64 tool = pidIn("tool.pid");
    ASSERT_TRUE(test_support::processAlive(tool));
    wait->stop();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->how, ProcessEnd::How::Stopped);
    EXPECT_FALSE(wait->isRunning());
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));

    // Told once: the next run's end is the only one that follows.
    int told = 0;
    wait->RunAndWait(script("quick", "exit 4\n"), {}, 60000, [&](const ProcessEnd& e) {
        ++told;
        end = e;
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return told > 0; }, 60000));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(end->how, ProcessEnd::How::Exited);
    EXPECT_EQ(end->exitCode, 4);
}

TEST_F(Wait, DestroyedWhileRunningEndsTheGroupAndTellsNothing) {
    bool told = false;
    wait->RunAndWait(loop(), {}, 60000, [&](const ProcessEnd&) { told = true; });
    const qint64 tool = pidIn("tool.pid");
    wait.reset();
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(tool); }));
    EXPECT_FALSE(told);
}

// A stopped program that cannot be collected (it stands for a tool stuck in
// the kernel) is left to the reaper: the stop is told at once, and the wait
// runs the next program while the first one lingers.
TEST_F(Wait, AStopDoesNotWaitForAProgramThatCannotBeCollected) {
    struct ShortReaper {
        ShortReaper() { platform::setReaperTimes({100, 300}); }
        ~ShortReaper() { platform::setReaperTimes({}); }
    } shortReaper;
    run(script("held", "echo $$ > \"" + dir.filePath("held.pid").toUtf8() +
                           "\"\nwhile :; do sleep 1; done\n"),
        {});
    const qint64 pid = pidIn("held.pid");
    test_support::HeldProcess hold(pid);
    if (!hold.held())
        GTEST_SKIP() << "this system does not let a test trace its own child";
    wait->stop();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->how, ProcessEnd::How::Stopped);
    EXPECT_TRUE(test_support::processAlive(pid)) << "told before the program ended";
    EXPECT_FALSE(wait->isRunning());
    run(script("next", "exit 5\n"), {});
    ASSERT_TRUE(ended());
    EXPECT_EQ(end->exitCode, 5);
    // Let go, the program has ended (killed by the reaper).
    hold.letGo();
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(pid); }));
}
