#include "modbuild/BuildRunner.h"

#include "modbuild/BuildRunSteps.h"
#include "modbuild/CTextBoxEx.h"
#include "modbuild/OutputPane.h"
#include "modbuild/RunAndWait.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/Version.h"

namespace modbuild {

namespace {

const qint32 buildTimeoutMs = 2000000000;

} // namespace

BuildRunner::BuildRunner(OutputPane& lstOut, CTextBoxEx& lineBuffer, QWidget* dialogParent,
                         QString programFolder)
    : lstOut(lstOut), lineBuffer(lineBuffer), dialogParent(dialogParent),
      programFolder(std::move(programFolder)) {}

void BuildRunner::RunBuildBatch(const QString& batchPath, const QString& batchText,
                                const QStringList& sourceFiles) {
    if (running)
        return;
    running = true;
    struct Finished {
        bool& flag;
        ~Finished() { flag = false; }
    } finished{running};

    const QString errorPath = errorFilePath(sourceFiles, batchPath);
    QString error;
    if (!platform::writeSystemTextFile(batchPath, batchFileText(batchText), &error) ||
        !platform::writeSystemTextFile(errorPath, freshErrorFileText(), &error)) {
        reportError(error);
        return;
    }
    lstOut.clear();
    lstOut.appendLine(QStringLiteral("Compiling..."));

    if (!RunAndWait(rdProgram(programFolder), rdArguments(batchPath, errorPath), &error,
                    buildTimeoutMs)) {
        reportError(error);
        return;
    }
    QString output;
    if (!platform::readSystemTextFile(errorPath, &output, &error)) {
        reportError(error);
        return;
    }
    for (const QString& line : outputLines(output, lineBuffer))
        lstOut.appendLine(line);
    lstOut.appendLine(QStringLiteral("Done"));
}

void BuildRunner::reportError(const QString& reason) {
    platform::dialogs().messageBox(dialogParent, QStringLiteral("An error occurred: ") + reason,
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   version::title());
}

} // namespace modbuild
