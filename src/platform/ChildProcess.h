#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// How a child process came to an end.
struct ChildEnd {
    enum class How {
        Exited,        // it returned exitCode
        Crashed,       // a signal ended it (a terminate() included)
        FailedToStart, // reason says why
    };
    How how = How::Exited;
    int exitCode = 0;
    QString reason;
};

// A program running beside the window and spoken to through its standard
// streams: started directly with its arguments (never through a shell), in a
// process group of its own; what it writes is handed over as it comes, and
// its end is reported once, from the event loop. Nothing here waits for the
// program.
class ChildProcess : public QObject {
    Q_OBJECT
public:
    explicit ChildProcess(QObject* parent = nullptr);
    // A program still running is killed (with what it started).
    ~ChildProcess() override;

    // Starts the program; ignored while one runs. An empty working folder
    // keeps the program's own. A failure to start comes as ended().
    void start(const QString& program, const QStringList& arguments,
               const QString& workingFolder = QString());
    bool isRunning() const;
    qint64 processId() const;

    // Queued for the program's standard input; nothing when none runs.
    void write(const QByteArray& bytes);
    void closeInput();

    // Asks the program to end (SIGTERM to its group) and kills the group
    // if it is still there after graceMs. Returns at once; ended() follows.
    void terminate(int graceMs = 2000);

signals:
    void standardOutput(const QByteArray& bytes);
    void standardError(const QByteArray& bytes);
    void ended(const platform::ChildEnd& end);

private:
    struct Running;
    void report(const ChildEnd& end);
    void signalGroup(int signal);

    std::unique_ptr<Running> running;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::ChildEnd)
