#include "modbuild/BuildRunSteps.h"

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

QString batchFileText(const QString& batchText) {
    return batchText + QStringLiteral("\r\n");
}

QString freshErrorFileText() {
    return QStringLiteral("\r\n");
}

} // namespace modbuild
