#pragma once

#include <QString>
#include <QStringList>

namespace platform {

struct StartResult {
    bool started = false;
    QString error; // the reason, when not started
};

// Starts a program directly (never through a shell) and does not wait.
StartResult startDetached(const QString& program, const QStringList& arguments,
                          const QString& workingFolder);
// Splits the command line (splitCommandLine) into program and arguments, then
// starts it as startDetached does.
StartResult startCommandLine(const QString& commandLine, const QString& workingFolder);

} // namespace platform
