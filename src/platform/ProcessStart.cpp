#include "platform/ProcessStart.h"

#include "platform/CommandLine.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

StartResult startDetached(const QString& program, const QStringList& arguments,
                          const QString& workingFolder) {
    StartResult result;
    if (program.isEmpty()) {
        result.error = QStringLiteral("No program was given.");
        return result;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    qint64 pid = 0;
    result.started = process.startDetached(&pid);
    if (!result.started) {
        const QFileInfo info(program);
        if (info.isAbsolute() && !info.exists())
            result.error = QStringLiteral("The file does not exist.");
        else if (info.isAbsolute() && !info.isExecutable())
            result.error = QStringLiteral("The file is not executable.");
        else
            result.error = process.errorString();
    }
    return result;
}

StartResult startCommandLine(const QString& commandLine, const QString& workingFolder) {
    QStringList parts = splitCommandLine(commandLine);
    if (parts.isEmpty())
        return startDetached(QString(), {}, workingFolder);
    const QString program = parts.takeFirst();
    return startDetached(program, parts, workingFolder);
}

} // namespace platform
