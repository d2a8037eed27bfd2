#include "platform/ProcessWait.h"

#include <QProcess>
#include <QTimer>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

const char* const processUnwatchableText =
    "This program could not determine whether the process started.  Please watch the program "
    "and check it completes.";

class QProcessWait : public QObject, public ProcessWait {
public:
    QProcessWait() {
        timeout.setSingleShot(true);
        timeout.callOnTimeout(this, [this] { endAndReport({ProcessEnd::How::TimedOut, 0, {}}); });
    }
    ~QProcessWait() override { endGroup(); }

    void RunAndWait(const QString& program, const QStringList& arguments, qint32 timeoutMs,
                    Ended ended) override {
        if (process)
            return;
        whenEnded = std::move(ended);
        pending.reset();
        process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments(arguments);
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // A group of its own, so that a stop reaches what the program started.
        process->setChildProcessModifier([] { ::setpgid(0, 0); });
        connect(process.get(), &QProcess::finished, this,
                [this](int exitCode, QProcess::ExitStatus status) {
                    queue({ProcessEnd::How::Exited,
                           status == QProcess::NormalExit ? exitCode : -1,
                           {}});
                });
        connect(process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                queue({ProcessEnd::How::NotStarted, 0, process->errorString()});
        });
        timeout.setInterval(qMax(0, timeoutMs));
        process->start();
        if (process->state() == QProcess::NotRunning) {
            if (!pending)
                queue({ProcessEnd::How::NotStarted, 0, process->errorString()});
            return;
        }
        const pid_t pid = pid_t(process->processId());
        // Also set from here: the group must exist before a stop can come.
        if (pid > 0)
            ::setpgid(pid, pid);
        if (process->state() == QProcess::Running && pid <= 0) {
            queue({ProcessEnd::How::Unwatchable, 0, QString::fromLatin1(processUnwatchableText)});
            return;
        }
        timeout.start();
    }

    bool isRunning() const override { return process != nullptr; }

    void stop() override {
        if (!process)
            return;
        endAndReport(pending.value_or(ProcessEnd{ProcessEnd::How::Stopped, 0, {}}));
    }

private:
    // The end is told from the event loop, never from inside the process's
    // own signal, so the one told may delete this wait.
    void queue(const ProcessEnd& end) {
        if (pending)
            return;
        pending = end;
        timeout.stop();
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

    void endGroup() {
        timeout.stop();
        if (!process)
            return;
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning)
            return;
        const pid_t pid = pid_t(process->processId());
        // Never a kill of group 0: that would be the program's own.
        if (pid <= 0 || ::kill(-pid, SIGKILL) != 0)
            process->kill();
        process->waitForFinished(-1);
    }

    void report(ProcessEnd end) {
        if (!process)
            return; // already told (a stop came before the queued end)
        endGroup();
        process.reset();
        pending.reset();
        const Ended ended = std::move(whenEnded);
        whenEnded = nullptr;
        ended(end);
    }

    std::unique_ptr<QProcess> process;
    QTimer timeout;
    std::optional<ProcessEnd> pending;
    Ended whenEnded;
};

} // namespace

std::unique_ptr<ProcessWait> makeProcessWait() {
    return std::make_unique<QProcessWait>();
}

} // namespace platform
