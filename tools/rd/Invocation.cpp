#include "Invocation.h"

#include <QFileInfo>

namespace rd {

namespace {

std::optional<Invocation> splitAt(const QStringList& arguments, qsizetype at) {
    Invocation parts{arguments.mid(0, at).join(' '), arguments.mid(at + 1).join(' ')};
    if (parts.batchPath.isEmpty() || parts.outputPath.isEmpty())
        return std::nullopt;
    return parts;
}

} // namespace

std::optional<Invocation> parseInvocation(const QStringList& arguments) {
    std::optional<Invocation> first;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != QLatin1String(">"))
            continue;
        std::optional<Invocation> candidate = splitAt(arguments, i);
        if (!candidate)
            continue;
        if (QFileInfo(candidate->batchPath).isFile())
            return candidate;
        if (!first)
            first = candidate;
    }
    return first;
}

QString usageText() {
    return QStringLiteral("Usage: rd BATCH > OUTPUT\n"
                          "Runs the batch file BATCH and writes everything it prints into the\n"
                          "file OUTPUT. The paths are not quoted; they may contain blanks.\n");
}

} // namespace rd
