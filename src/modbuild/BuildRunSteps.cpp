#include "modbuild/BuildRunSteps.h"

#include "modbuild/CTextBoxEx.h"
#include "platform/PathHelpers.h"
#include "platform/Paths.h"

namespace modbuild {

QString errorFilePath(const QStringList& sourceFiles, const QString& batchPath) {
    QString folder = sourceFiles.isEmpty() ? QString() : FolderFromPath(sourceFiles.first());
    if (folder.isEmpty())
        folder = FolderFromPath(batchPath);
    return platform::joinPath(folder, QStringLiteral("tws.err"));
}

QString rdProgram(const QString& programFolder) {
    return platform::joinPath(programFolder, QStringLiteral("rd"));
}

QStringList rdArguments(const QString& batchPath, const QString& errorPath) {
    return {batchPath, QStringLiteral(">"), errorPath};
}

QStringList outputLines(const QString& errorFileText, CTextBoxEx& lineBuffer) {
    QString output = errorFileText;
    if (output.endsWith('\n'))
        output.chop(output.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    lineBuffer.setText(output);
    QStringList lines;
    for (int line = 0; line < lineBuffer.LineCount(); ++line)
        lines << lineBuffer.GetLine(line);
    return lines;
}

QString batchFileText(const QString& batchText) {
    return batchText + QStringLiteral("\r\n");
}

QString freshErrorFileText() {
    return QStringLiteral("\r\n");
}

} // namespace modbuild
