#include "FolderCommands.h"

#include "ArgumentSplit.h"
#include "LocalPath.h"
#include "OutputSink.h"
#include "platform/CommandLine.h"
#include "platform/InterpreterText.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

using interpreter_text::Message;

namespace {

// "/d" only as a switch of its own, so "cd /data" still names a POSIX folder.
QString withoutDriveSwitch(const QString& argument) {
    if (argument.startsWith(QLatin1String("/d"), Qt::CaseInsensitive) &&
        (argument.size() == 2 || isBlank(argument[2]) || argument[2] == QLatin1Char('"')))
        return argument.mid(2).trimmed();
    return argument;
}

// cd takes its folder whole, blanks and all; a folder written as one quoted
// argument loses its quotes as an argument does ("" inside is a quote).
QString folderArgument(const QString& text) {
    QStringView rest;
    const QString argument = takeArgument(text, &rest);
    if (text.startsWith(QLatin1Char('"')) && rest.isEmpty())
        return argument;
    return withoutQuotes(text);
}

} // namespace

bool changeFolder(QString& currentFolder, const QString& argument, OutputSink& out) {
    const QString target = folderArgument(withoutDriveSwitch(argument.trimmed())).trimmed();
    if (target.isEmpty()) {
        out.writeLine(displayFolder(currentFolder));
        return true;
    }
    const QString path = resolvePath(currentFolder, target);
    const QFileInfo info(path);
    if (!info.exists()) {
        out.writeLine(interpreter_text::text(Message::PathNotFound));
        return false;
    }
    if (!info.isDir()) {
        out.writeLine(interpreter_text::text(Message::DirectoryNameInvalid));
        return false;
    }
    currentFolder = path;
    return true;
}

bool makeFolders(const QString& currentFolder, const QString& argument, OutputSink& out) {
    const QStringList names = platform::splitCommandLine(argument);
    if (names.isEmpty()) {
        out.writeLine(interpreter_text::text(Message::SyntaxIncorrect));
        return false;
    }
    bool allMade = true;
    for (const QString& name : names) {
        const QString path = resolvePath(currentFolder, name);
        if (QFileInfo::exists(path)) {
            out.writeLine(interpreter_text::text(Message::AlreadyExists, name));
            allMade = false;
        } else if (!QDir().mkpath(path)) {
            out.writeLine(interpreter_text::text(Message::AccessDenied));
            allMade = false;
        }
    }
    return allMade;
}

} // namespace rd
