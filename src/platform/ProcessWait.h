#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// How a program that was waited for came to an end.
struct ProcessEnd {
    enum class How { Exited, NotStarted, Unwatchable, TimedOut, Stopped };
    How how = How::Exited;
    int exitCode = 0; // Exited: the program's exit code (-1 when it crashed)
    QString reason;   // NotStarted: why
};

// Runs one program at a time without blocking: the program is started
// directly (no shell), in a process group of its own, with its standard
// streams on the null device, and its end is looked at every 100 ms and
// reported once, from the event loop. A time-out or a stop hands the program
// and every process it started to the reaper (ProcessReaper.h), which ends
// them off this thread.
class ProcessWait {
public:
    using Ended = std::function<void(const ProcessEnd&)>;

    // Ends a program still running, and everything it started, reporting
    // nothing.
    virtual ~ProcessWait() = default;
    // Starts the program; ended is called when it has ended, could not be
    // started or passed the time-out. Ignored while a program runs.
    virtual void RunAndWait(const QString& program, const QStringList& arguments, qint32 timeoutMs,
                            Ended ended) = 0;
    virtual bool isRunning() const = 0;
    // Ends the program and every process it started; reported as Stopped
    // before this returns (or as the end it had already come to).
    virtual void stop() = 0;
};

std::unique_ptr<ProcessWait> makeProcessWait();

} // namespace platform
