#include "ToolRunner.h"

#include "OutputSink.h"

#include <QProcess>

namespace rd {

std::optional<int> runTool(const QString& program, const QStringList& arguments,
                           const QString& folder, const QProcessEnvironment& environment,
                           OutputSink& out) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        return std::nullopt;
    while (process.waitForReadyRead(-1))
        out.writeBytes(process.readAll());
    process.waitForFinished(-1);
    out.writeBytes(process.readAll());
    if (process.exitStatus() == QProcess::CrashExit)
        return 128 + process.exitCode();
    return process.exitCode();
}

} // namespace rd
