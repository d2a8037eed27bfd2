#include "platform/ProgramCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {

// The words of a "#!" first line: the interpreter and its argument; none
// without such a line.
QStringList interpreterLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readLine(512);
    if (!line.startsWith("#!"))
        return {};
    return QFile::decodeName(line.mid(2)).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString whyNotStartable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1 does not exist.").arg(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a program.").arg(path);
    if (!info.isFile())
        return QStringLiteral("%1 is not a program.").arg(path);
    if (!info.isExecutable())
        return QStringLiteral("%1 is not executable.").arg(path);
    return QString();
}

} // namespace

QString whyNotAProgram(const QString& path) {
    QString program = path;
    if (!path.contains(QLatin1Char('/'))) {
        program = QStandardPaths::findExecutable(path);
        if (program.isEmpty())
            return QStringLiteral("No program named %1 was found on the PATH.").arg(path);
    }
    const QString reason = whyNotStartable(program);
    if (!reason.isEmpty())
        return reason;
    const QStringList words = interpreterLine(program);
    if (words.isEmpty())
        return QString();
    QString interpreter = words.first();
    // "#!/usr/bin/env name" runs the program of that name on the PATH.
    if (QFileInfo(interpreter).fileName() == QLatin1String("env") && words.size() > 1 &&
        QFileInfo::exists(interpreter) && QStandardPaths::findExecutable(words[1]).isEmpty())
        interpreter = words[1];
    if (!QFileInfo::exists(interpreter))
        return QStringLiteral("%1 cannot be started: the interpreter named on its first line, %2, "
                              "is missing.")
            .arg(path, interpreter);
    const QString interpreterReason = whyNotStartable(interpreter);
    return interpreterReason.isEmpty()
               ? QString()
               : QStringLiteral("%1 cannot be started: the interpreter named on its first line "
                                "cannot run. %2")
                     .arg(path, interpreterReason);
}

} // namespace platform
