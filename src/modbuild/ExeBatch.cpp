#include "modbuild/ExeBatch.h"

#include "platform/PathHelpers.h"
#include "platform/Paths.h"

namespace modbuild {

QString objectName(const QString& file, const QString& extension) {
    const QString base = StripExtension(FileNameFromPath(file).trimmed()).trimmed();
    return platform::joinPath(FolderFromPath(file), base + extension);
}

ComposedBatch composeExeBatch(const QStringList& sourceFiles, const QStringList& resourceFiles,
                              const Settings& settings) {
    const QString folder =
        sourceFiles.isEmpty() ? QString() : FolderFromPath(sourceFiles.first()).trimmed();
    if (folder.isEmpty())
        return refuseBatch(
            QStringLiteral("The EXE/DLL build has no source files in the workspace."));

    // Empty options keep their blanks: the tools are called exactly as set.
    BatchText batch;
    batch.enterFolder(folder);
    QString objects;
    const QString objectExtension = settings.objOBJ ? QStringLiteral(".obj") : QStringLiteral(".o");
    for (const QString& file : sourceFiles) {
        batch.line(toolArgument(settings.comPath) + ' ' + settings.params + ' ' +
                   batchArgument(file) + ' ' + settings.sufparam);
        objects += batchArgument(objectName(file, objectExtension)) + ' ';
    }
    for (const QString& file : resourceFiles) {
        batch.line(toolArgument(settings.lrcPath) + ' ' + settings.lrcparams + ' ' +
                   batchArgument(file));
        objects += batchArgument(objectName(file, QStringLiteral(".res"))) + ' ';
    }
    batch.line(settings.useLnk
                   ? toolArgument(settings.lnkPath) + ' ' + settings.lnkparams + ' ' + objects
                   : QString());
    return batch.finish(folder);
}

} // namespace modbuild
