#include "modbuild/BuildRunner.h"

#include "modbuild/BuildRunSteps.h"
#include "modbuild/CTextBoxEx.h"
#include "modbuild/OutputPane.h"
#include "platform/Dialogs.h"
#include "platform/ProcessWait.h"
#include "platform/TextFile.h"
#include "platform/Version.h"

namespace modbuild {

namespace {

const qint32 buildTimeoutMs = 2000000000;
// A stopped build may have looped for long (echo on prints every goto);
// its last lines tell where it was.
const qint64 stoppedOutputBytes = 256 * 1024;

} // namespace

BuildRunner::BuildRunner(OutputPane& lstOut, CTextBoxEx& lineBuffer, QWidget* dialogParent,
                         QString programFolder)
    : lstOut(lstOut), lineBuffer(lineBuffer), dialogParent(dialogParent),
      programFolder(std::move(programFolder)), rd(platform::makeProcessWait()) {}

BuildRunner::~BuildRunner() = default;

bool BuildRunner::isRunning() const {
    return rd->isRunning();
}

void BuildRunner::RunBuildBatch(const QString& batchPath, const QString& batchText,
                                const QStringList& sourceFiles) {
    if (isRunning())
        return;
    errorPath = errorFilePath(sourceFiles, batchPath);
    QString error;
    if (!platform::writeSystemTextFile(batchPath, batchFileText(batchText), &error) ||
        !platform::writeSystemTextFile(errorPath, freshErrorFileText(), &error)) {
        reportError(error);
        return;
    }
    output = BuildOutput();
    lstOut.showBuildResult(QString(), false);
    lstOut.clear();
    lstOut.appendLine(QStringLiteral("Compiling..."));
    rd->RunAndWait(rdProgram(programFolder), rdArguments(batchPath, errorPath), buildTimeoutMs,
                   [this](const platform::ProcessEnd& end) { rdEnded(end); });
    if (isRunning() && runningChanged)
        runningChanged(true);
}

void BuildRunner::stop() {
    rd->stop();
}

void BuildRunner::rdEnded(const platform::ProcessEnd& end) {
    using How = platform::ProcessEnd::How;
    switch (end.how) {
    case How::Exited:
        showOutput(end.exitCode, false);
        return;
    case How::Stopped:
        showOutput(0, true);
        return;
    case How::TimedOut:
        ended(QStringLiteral("Build failed"), true);
        reportError(QStringLiteral("The process has timed out."));
        return;
    case How::NotStarted:
    case How::Unwatchable:
        break;
    }
    ended(QStringLiteral("Build failed"), true);
    reportError(end.reason);
}

void BuildRunner::showOutput(int rdExitCode, bool stopped) {
    QString text, error;
    bool cut = false;
    const bool read = stopped ? platform::readSystemTextFileTail(errorPath, stoppedOutputBytes,
                                                                 &text, &cut, &error)
                              : platform::readSystemTextFile(errorPath, &text, &error);
    if (!read) {
        ended(QStringLiteral("Build failed"), true);
        reportError(error);
        return;
    }
    // "Compiling..." comes before the tools' lines, and the note of a cut.
    firstOutputLine = cut ? 2 : 1;
    if (cut)
        lstOut.appendLine(QStringLiteral("(earlier output left out)"));
    output = readBuildOutput(outputLines(text, lineBuffer), rdExitCode);
    for (int i = 0; i < output.lines.size(); ++i) {
        if (output.failed[i])
            lstOut.appendFailedLine(output.lines[i]);
        else
            lstOut.appendLine(output.lines[i]);
    }
    if (stopped)
        lstOut.appendLine(QStringLiteral("Build stopped"));
    lstOut.appendLine(QStringLiteral("Done"));
    if (stopped)
        ended(QStringLiteral("Build stopped"), true);
    else if (output.buildFailed)
        ended(QStringLiteral("Build failed"), true);
    else
        ended(QStringLiteral("Build succeeded"), false);
}

void BuildRunner::ended(const QString& result, bool failed) {
    endResult = result;
    endFailed = failed;
    lstOut.showBuildResult(result, failed);
    if (runningChanged)
        runningChanged(false);
}

// Last in every path: the box waits for the user, and the runner may be gone
// when it returns.
void BuildRunner::reportError(const QString& reason) {
    platform::dialogs().messageBox(dialogParent, QStringLiteral("An error occurred: ") + reason,
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   version::title());
}

SourcePlace BuildRunner::placeOf(int paneLine) const {
    const int index = paneLine - firstOutputLine;
    if (index < 0 || index >= output.places.size())
        return {};
    return output.places[index];
}

int BuildRunner::nextPlaceLine(int paneLine, bool forward) const {
    const int index = paneLine - firstOutputLine;
    // From a line outside the output ("Compiling...", "Done", none) the
    // search starts at the first (last) line.
    const bool inside = index >= 0 && index < output.lines.size();
    const int from = inside ? index + (forward ? 1 : -1) : (forward ? 0 : -1);
    const int found = modbuild::nextPlace(output, from, forward);
    return found < 0 ? -1 : found + firstOutputLine;
}

} // namespace modbuild
