/*
 * Runs real programs through ChildProcess and checks its output, its errors and the single report
 * of how each run ended. The fixture connects to the three signals and gathers what they carry,
 * and the tests wait on that gathered state before comparing it. A test that starts the same
 * object again has to clear the stored end first, or the next wait would return at once with the
 * old one.
 */
#include "platform/ChildProcess.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include <signal.h>

using platform::ChildEnd;
using platform::ChildProcess;

namespace {

class Child : public ::testing::Test {
protected:
    // Output may arrive in several pieces, so both streams are appended to. Only the end is
    // replaced as a whole.
    Child() {
        QObject::connect(child.get(), &ChildProcess::standardOutput,
                         [this](const QByteArray& b) { out += b; });
        QObject::connect(child.get(), &ChildProcess::standardError,
                         [this](const QByteArray& b) { err += b; });
        QObject::connect(child.get(), &ChildProcess::ended, [this](const ChildEnd& e) { end = e; });
    }
    // Writes an executable shell script into the temporary directory. The file is closed when the
    // function returns, so the script is complete before anyone starts it.
    QString script(const QString& name, const QByteArray& body) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }
    // The limit is only an upper bound; the wait is over as soon as an end has been stored.
    bool ended() {
        return test_support::waitUntil([this] { return end.has_value(); }, 60000);
    }
    // Waits for content, not for the file to exist: the shell creates it empty on redirection and
    // writes the number afterwards.
    qint64 pidIn(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test_support::waitUntil([&] { return QFile(path).size() > 0; }, 60000));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll().trimmed().toLongLong();
    }

    QTemporaryDir dir;
    // Held by pointer so that a test can delete it from inside its own signal handler.
    std::unique_ptr<ChildProcess> child = std::make_unique<ChildProcess>();
    QByteArray out, err;
    // Empty means no end has been reported yet.
    std::optional<ChildEnd> end;
};

} // namespace

TEST_F(Child, InputGoesInAndOutputComesBackAsItIsWritten) {
    child->start("cat", {});
    child->write("first line\n");
    ASSERT_TRUE(test_support::waitUntil([&] { return out == "first line\n"; }, 60000))
        << "output arrives while the program still runs";
    EXPECT_TRUE(child->isRunning());
    child->write("second\n");
    // cat runs until its input ends, so without this the wait below would time out.
    child->closeInput();
    ASSERT_TRUE(ended());
    EXPECT_EQ(out, "first line\nsecond\n");
    EXPECT_EQ(end->how, ChildEnd::How::Exited);
    EXPECT_EQ(end->exitCode, 0);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(Child, ArgumentsReachTheProgramWholeAndNoShellReadsThem) {
    // The script puts a bar after each argument to make the boundaries visible. Five arguments
    // give five bars, and the empty one shows as two bars in a row.
    const QString tool = script("tool", "printf '%s|' \"$@\"\necho oops >&2\nexit 4\n");
    child->start(tool, {"two  words", "$HOME", "; rm -rf x", "", "ünï"});
    ASSERT_TRUE(ended());
    EXPECT_EQ(QString::fromUtf8(out), "two  words|$HOME|; rm -rf x||ünï|");
    EXPECT_EQ(err, "oops\n");
    EXPECT_EQ(end->how, ChildEnd::How::Exited);
    EXPECT_EQ(end->exitCode, 4);
}

TEST_F(Child, AProgramThatCannotStartSaysWhy) {
    // A path that does not exist and a directory, which exists but cannot be run.
    for (const QString& program : {dir.filePath("missing"), dir.path()}) {
        end.reset();
        child->start(program, {});
        ASSERT_TRUE(ended()) << program.toStdString();
        EXPECT_EQ(end->how, ChildEnd::How::FailedToStart);
        EXPECT_FALSE(end->reason.isEmpty());
        EXPECT_FALSE(child->isRunning());
    }
}

TEST_F(Child, TerminateReturnsAtOnceAndKillsAProgramThatIgnoresIt) {
    // The program ignores SIGTERM and has started a tool of its own.
    const QString tool = script("stubborn", "trap '' TERM\nsleep 300 & echo $! > \"" +
                                                dir.filePath("tool.pid").toUtf8() +
                                                "\"\nwhile :; do sleep 1; done\n");
    child->start(tool, {});
    // Waiting for this file also proves that the trap is in place, since the script sets it first.
    // An earlier SIGTERM would simply end the shell.
    const qint64 toolPid = pidIn("tool.pid");
    ASSERT_TRUE(test_support::processAlive(toolPid));
    // An ignored signal stays ignored in programs the shell starts, so the sleep outlives SIGTERM
    // too and has to be ended by the kill.
    child->terminate(300);
    EXPECT_FALSE(end) << "the end is told later, from the event loop";
    ASSERT_TRUE(ended());
    EXPECT_EQ(end->how, ChildEnd::How::Crashed);
    EXPECT_TRUE(test_support::waitUntil([&] { return !test_support::processAlive(toolPid); }))
        << "what the program started ends with it";
}

TEST_F(Child, AProgramThatHonoursTerminateEndsBeforeTheGrace) {
    child->start("sleep", {"300"});
    ASSERT_TRUE(test_support::waitUntil([&] { return child->processId() > 0; }));
    // The grace is ten times the limit in ended(), so the kill cannot be what makes this pass.
    // Death by a signal counts as Crashed even when it was asked for.
    child->terminate(600000);
    ASSERT_TRUE(ended()) << "SIGTERM alone ends it, long before the kill would";
    EXPECT_EQ(end->how, ChildEnd::How::Crashed);
}

TEST_F(Child, AKillFromOutsideIsACrashAndTheHandlerMayStartAgainOrDelete) {
    child->start("sleep", {"300"});
    ASSERT_TRUE(test_support::waitUntil([&] { return child->processId() > 0; }));
    int ends = 0;
    // Connected after the fixture's own handler and so called after it: the end is already stored
    // when this one restarts or deletes the child.
    QObject::connect(child.get(), &ChildProcess::ended, [&](const ChildEnd&) {
        if (++ends == 1)
            child->start("cat", {}); // again, from inside the report
        else
            child.reset();
    });
    ::kill(pid_t(child->processId()), SIGKILL);
    ASSERT_TRUE(ended());
    EXPECT_EQ(end->how, ChildEnd::How::Crashed);
    ASSERT_TRUE(child->isRunning());
    // The crash is still stored; clearing it makes the next wait stand for the restarted cat,
    // which ends once its input is closed.
    end.reset();
    child->closeInput();
    ASSERT_TRUE(ended());
    EXPECT_EQ(end->how, ChildEnd::How::Exited);
    EXPECT_TRUE(test_support::waitUntil([&] { return !child; }));
}
