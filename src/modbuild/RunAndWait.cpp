/*
 * Runs a program and blocks the caller in a nested event loop until one of three handlers records
 * an outcome: the process ended, it failed to start, or the timer fired. The outcome then decides
 * both the result and who frees the process object. It is deleted here when nothing is running any
 * more, and otherwise deletes itself once the program finishes.
 */
#include "modbuild/RunAndWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace modbuild {

namespace {

const char* const processUnwatchableText =
    "This program could not determine whether the process started.  Please watch the program "
    "and check it completes.";
const char* const processTimedOutText = "The process has timed out.";

} // namespace

bool RunAndWait(const QString& program, const QStringList& arguments, QString* errorText,
                qint32 timeoutMs) {
    // Owned by the application, so a program that outlives the wait is left
    // running and cleaned up once it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    enum class Outcome { Waiting, Ended, FailedToStart, TimedOut };
    Outcome outcome = Outcome::Waiting;
    QEventLoop loop;
    // The handlers write to locals of this function. Having the loop as their context cuts the
    // connections when it is destroyed, so a program that ends later cannot reach them.
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        outcome = Outcome::Ended;
        loop.quit();
    });
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // A crash is followed by the finished signal, so it is left to the handler above and
        // counts as ended.
        if (error != QProcess::FailedToStart)
            return;
        outcome = Outcome::FailedToStart;
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    // A negative time-out becomes 0, which fires as soon as the loop runs.
    timeout.setInterval(qMax(0, timeoutMs));
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        outcome = Outcome::TimedOut;
        loop.quit();
    });

    process->start();
    // A failed start can be reported inside start() itself, before the loop runs, and quitting a
    // loop that is not running has no effect. The outcome is therefore checked before waiting.
    if (outcome == Outcome::Waiting && process->state() == QProcess::NotRunning)
        outcome = Outcome::FailedToStart;
    if (outcome == Outcome::Waiting && process->state() == QProcess::Running &&
        process->processId() == 0) {
        *errorText = QString::fromLatin1(processUnwatchableText);
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return false;
    }
    if (outcome == Outcome::Waiting) {
        timeout.start();
        loop.exec();
    }

    switch (outcome) {
    // The exit code is not looked at: a program that ends with an error still gives true.
    case Outcome::Ended:
        delete process;
        return true;
    case Outcome::TimedOut:
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        *errorText = QString::fromLatin1(processTimedOutText);
        return false;
    case Outcome::Waiting:
        // The loop was ended from outside: the application is quitting.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        *errorText = QStringLiteral("The program stopped waiting because it is closing.");
        return false;
    case Outcome::FailedToStart:
        break;
    }
    *errorText = process->errorString();
    // The error text belongs to the process, so it has to be copied before this.
    delete process;
    return false;
}

} // namespace modbuild
