#include "platform/ChildProcess.h"

#include <QProcess>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

namespace platform {

struct ChildProcess::Running {
    std::unique_ptr<QProcess> process;
    QTimer killTimer;
    bool endQueued = false;
};

ChildProcess::ChildProcess(QObject* parent) : QObject(parent) {
    static const int registered = qRegisterMetaType<platform::ChildEnd>();
    Q_UNUSED(registered);
}

ChildProcess::~ChildProcess() {
    if (!running)
        return;
    running->process->disconnect(this);
    if (running->process->state() != QProcess::NotRunning) {
        signalGroup(SIGKILL);
        // Killed: its end is a matter of the kernel's bookkeeping.
        running->process->waitForFinished(1000);
    }
}

void ChildProcess::start(const QString& program, const QStringList& arguments,
                         const QString& workingFolder) {
    if (running)
        return;
    running = std::make_unique<Running>();
    QProcess* process = new QProcess;
    running->process.reset(process);
    running->killTimer.setSingleShot(true);
    connect(&running->killTimer, &QTimer::timeout, this, [this] { signalGroup(SIGKILL); });
    process->setProgram(program);
    process->setArguments(arguments);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    // A group of its own, so that an end reaches what the program started.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { emit standardOutput(process->readAllStandardOutput()); });
    connect(process, &QProcess::readyReadStandardError, this,
            [this, process] { emit standardError(process->readAllStandardError()); });
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                const QByteArray out = process->readAllStandardOutput();
                if (!out.isEmpty())
                    emit standardOutput(out);
                const QByteArray err = process->readAllStandardError();
                if (!err.isEmpty())
                    emit standardError(err);
                if (status == QProcess::NormalExit)
                    report({ChildEnd::How::Exited, exitCode, {}});
                else
                    report({ChildEnd::How::Crashed, exitCode, process->errorString()});
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            report({ChildEnd::How::FailedToStart, 0, process->errorString()});
    });
    process->start(QIODevice::ReadWrite);
    const pid_t pid = pid_t(process->processId());
    // Also set from here: the group must exist before an end is asked for.
    if (pid > 0)
        ::setpgid(pid, pid);
}

bool ChildProcess::isRunning() const {
    return running && !running->endQueued && running->process->state() != QProcess::NotRunning;
}

qint64 ChildProcess::processId() const {
    return running ? running->process->processId() : 0;
}

void ChildProcess::write(const QByteArray& bytes) {
    if (isRunning())
        running->process->write(bytes);
}

void ChildProcess::closeInput() {
    if (isRunning())
        running->process->closeWriteChannel();
}

void ChildProcess::terminate(int graceMs) {
    if (!isRunning())
        return;
    signalGroup(SIGTERM);
    if (!running->killTimer.isActive())
        running->killTimer.start(std::max(0, graceMs));
}

void ChildProcess::signalGroup(int signal) {
    if (!running)
        return;
    const pid_t pid = pid_t(running->process->processId());
    // Never a signal to group 0: that would be our own.
    if (pid <= 0)
        return;
    if (::kill(-pid, signal) != 0)
        ::kill(pid, signal);
}

// Told from the event loop, never from inside the process's own signal, so
// that the one told may delete this object or start the program again.
void ChildProcess::report(const ChildEnd& end) {
    if (!running || running->endQueued)
        return;
    running->endQueued = true;
    running->killTimer.stop();
    QMetaObject::invokeMethod(
        this,
        [this, end] {
            if (!running)
                return;
            running->process->disconnect(this);
            // The process object is still inside its own signal's call chain.
            running->process.release()->deleteLater();
            running.reset();
            emit ended(end);
        },
        Qt::QueuedConnection);
}

} // namespace platform
