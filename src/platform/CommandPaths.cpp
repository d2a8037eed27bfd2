#include "platform/CommandPaths.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"

#include <QDir>

namespace platform {

namespace {

QString parentOf(const QString& folder) {
    const qsizetype cut = folder.lastIndexOf('/');
    return cut <= 0 ? QStringLiteral("/") : folder.left(cut);
}

QString absoluteIn(const QString& argument, const QString& workingFolder) {
    if (argument.isEmpty() || workingFolder.isEmpty() || !QDir::isRelativePath(argument))
        return argument;
    // The working folder holds no links (the system names it so), so leading
    // "./" and "../" can go here; later ".." stays, for the system to resolve
    // through whatever links the argument's own folders are.
    QString folder = workingFolder;
    QString rest = argument;
    for (;;) {
        if (rest.startsWith(QLatin1String("./"))) {
            rest.remove(0, 2);
        } else if (rest.startsWith(QLatin1String("../"))) {
            rest.remove(0, 3);
            folder = parentOf(folder);
        } else {
            break;
        }
        while (rest.startsWith('/'))
            rest.remove(0, 1);
    }
    return rest.isEmpty() ? platform::joinPath(workingFolder, argument)
                          : platform::joinPath(folder, rest);
}

// The arguments when the text is nothing but quoted arguments separated by
// blanks; false otherwise.
bool quotedArguments(const QString& text, QStringList* arguments) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != '"')
            return false;
        QString argument;
        bool closed = false;
        for (++i; i < n && !closed; ++i) {
            if (text[i] != '"')
                argument += text[i];
            else if (i + 1 < n && text[i + 1] == '"')
                argument += text[i++];
            else
                closed = true;
        }
        if (!closed || (i < n && text[i] != ' '))
            return false;
        while (i < n && text[i] == ' ')
            ++i;
        *arguments << argument;
    }
    return true;
}

} // namespace

QString CommandLineFromArguments(const QStringList& arguments, const QString& workingFolder) {
    QStringList absolute;
    for (const QString& argument : arguments)
        absolute << absoluteIn(argument, workingFolder);
    return platform::commandLineFromArguments(absolute);
}

QStringList PathsFromCommand(const QString& sCommand) {
    qsizetype first = 0;
    qsizetype last = sCommand.size() - 1;
    while (first <= last && sCommand[first] == ' ')
        ++first;
    while (last >= first && sCommand[last] == ' ')
        --last;
    const QString trimmed = sCommand.mid(first, last - first + 1);
    if (trimmed.size() < 2)
        return {};
    QStringList paths;
    if (quotedArguments(trimmed, &paths))
        return paths;
    // One path as a file association hands it over: the quotes go, whatever
    // the first and last characters are.
    return {trimmed.mid(1, trimmed.size() - 2)};
}

} // namespace platform
