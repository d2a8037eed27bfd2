#include "modbuild/BuildOutput.h"

#include "modbuild/OutputLineParser.h"

#include <QDir>
#include <QFileInfo>

namespace modbuild {

namespace {

bool isAbsolute(const QString& path) {
    return path.startsWith('/') || (path.size() >= 3 && path[0].isLetter() && path[1] == ':' &&
                                    (path[2] == '\\' || path[2] == '/'));
}

// The folder of a prompt line ("folder>command"), or an empty text. A
// folder holding ">" is found too: the first cut that names a folder wins.
QString promptFolder(const QString& line) {
    if (!isAbsolute(line))
        return {};
    for (qsizetype at = line.indexOf('>'); at > 0; at = line.indexOf('>', at + 1)) {
        const QString folder = line.left(at);
        if (QFileInfo(folder).isDir())
            return QDir::fromNativeSeparators(folder);
    }
    return {};
}

// The existing file a message names: as printed when absolute, else in the
// step's folder; q3asm leaves out the ".asm" of the files it names.
QString existingFile(const QString& printed, const QString& folder) {
    const QString path =
        isAbsolute(printed) || folder.isEmpty() ? printed : QDir::cleanPath(folder + '/' + printed);
    for (const QString& candidate : {path, path + QStringLiteral(".asm")})
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    return {};
}

bool isAssemblerBanner(const QString& line) {
    const QString text = line.trimmed();
    return text.startsWith('*') && text.endsWith('*') && text.contains(QLatin1String(" ERROR "));
}

bool isInterpreterFailure(const QString& line) {
    return line.startsWith(QLatin1String("The system cannot find the batch label specified - ")) ||
           line.endsWith(QLatin1String("is not recognized as an internal or external command,")) ||
           line == QLatin1String("The system cannot execute the specified program.");
}

} // namespace

BuildOutput readBuildOutput(const QStringList& lines, int rdExitCode) {
    BuildOutput output;
    output.lines = lines;
    output.failed.fill(false, lines.size());
    output.places.resize(lines.size());
    output.buildFailed = rdExitCode != 0;

    QString folder;
    qsizetype stepStart = 0; // the first line after the step's prompt
    bool stepFailed = false;
    const auto endStep = [&](qsizetype end) {
        if (!stepFailed)
            return;
        for (qsizetype i = stepStart; i < end; ++i)
            output.failed[i] = true;
        output.buildFailed = true;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString prompt = promptFolder(line);
        if (!prompt.isEmpty()) {
            // The empty line that rd prints before a prompt belongs to neither step.
            endStep(i > stepStart && lines[i - 1].isEmpty() ? i - 1 : i);
            folder = prompt;
            stepStart = i + 1;
            stepFailed = false;
            continue;
        }
        bool error = isAssemblerBanner(line) || isInterpreterFailure(line);
        if (const std::optional<MessageLocation> location = parseMessageLocation(line)) {
            const QString file = existingFile(location->path, folder);
            if (!file.isEmpty()) {
                output.places[i] = {file, location->line};
                error = error || location->isError;
            }
        }
        stepFailed = stepFailed || error;
    }
    endStep(lines.size());
    return output;
}

int nextPlace(const BuildOutput& output, int from, bool forward) {
    const int count = output.lines.size();
    for (int step = 0; step < count; ++step) {
        const int i = ((forward ? from + step : from - step) % count + count) % count;
        if (!output.places[i].path.isEmpty())
            return i;
    }
    return -1;
}

} // namespace modbuild
