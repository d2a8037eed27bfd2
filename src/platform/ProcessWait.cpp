#include "platform/ProcessWait.h"

#include "platform/ProcessReaper.h"

#include <QFile>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

const char* const processUnwatchableText =
    "This program could not determine whether the process started.  Please watch the program "
    "and check it completes.";

// The exit code is looked at as often as the build wait always did.
const int pollIntervalMs = 100;

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Starts the program in a group of its own with its standard streams on the
// null device; the pid, or the reason it could not start.
pid_t spawnInGroup(const QString& program, const QStringList& arguments, QString* reason) {
    if (program.isEmpty()) {
        *reason = errorText(ENOENT);
        return -1;
    }
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words{path};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int error =
        program.contains('/')
            ? posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), environ)
            : posix_spawnp(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        *reason = errorText(error);
        return -1;
    }
    return pid;
}

class SpawnedProcessWait : public QObject, public ProcessWait {
public:
    SpawnedProcessWait() {
        timeout.setSingleShot(true);
        timeout.callOnTimeout(this, [this] { endAndReport({ProcessEnd::How::TimedOut, 0, {}}); });
        poll.setInterval(pollIntervalMs);
        poll.callOnTimeout(this, [this] { look(); });
    }
    ~SpawnedProcessWait() override { endGroup(); }

    void RunAndWait(const QString& program, const QStringList& arguments, qint32 timeoutMs,
                    Ended ended) override {
        if (isRunning())
            return;
        whenEnded = std::move(ended);
        pending.reset();
        QString reason;
        pid = spawnInGroup(program, arguments, &reason);
        running = true;
        if (pid < 0) {
            queue({ProcessEnd::How::NotStarted, 0, reason});
            return;
        }
        timeout.setInterval(qMax(0, timeoutMs));
        timeout.start();
        poll.start();
    }

    bool isRunning() const override { return running; }

    void stop() override {
        if (!running)
            return;
        endAndReport(pending.value_or(ProcessEnd{ProcessEnd::How::Stopped, 0, {}}));
    }

private:
    void look() {
        int status = 0;
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        if (result == 0)
            return;
        pid = -1;
        if (result < 0) {
            // Collected by someone else: its end can no longer be known.
            queue({ProcessEnd::How::Unwatchable, 0, QString::fromLatin1(processUnwatchableText)});
            return;
        }
        queue({ProcessEnd::How::Exited, WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}});
    }

    // The end is told from the event loop, never from inside a timer's own
    // signal, so the one told may delete this wait.
    void queue(const ProcessEnd& end) {
        if (pending)
            return;
        pending = end;
        timeout.stop();
        poll.stop();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pending)
                    report(*pending);
            },
            Qt::QueuedConnection);
    }

    void endAndReport(const ProcessEnd& end) {
        endGroup();
        report(end);
    }

    // Hands a program still running to the reaper: this thread never waits.
    void endGroup() {
        timeout.stop();
        poll.stop();
        if (pid > 0)
            endProcessGroup(pid);
        pid = -1;
    }

    void report(ProcessEnd end) {
        if (!running)
            return; // already told (a stop came before the queued end)
        endGroup();
        running = false;
        pending.reset();
        const Ended ended = std::move(whenEnded);
        whenEnded = nullptr;
        ended(end);
    }

    pid_t pid = -1;
    bool running = false;
    QTimer timeout;
    QTimer poll;
    std::optional<ProcessEnd> pending;
    Ended whenEnded;
};

} // namespace

std::unique_ptr<ProcessWait> makeProcessWait() {
    return std::make_unique<SpawnedProcessWait>();
}

} // namespace platform
