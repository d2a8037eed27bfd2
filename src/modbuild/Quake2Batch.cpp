/*
 * Looks through candidate folders for one that holds q2game.bat, and builds a new batch that
 * enters that folder and then carries on with the file's own text. Both functions get the file's
 * path from gameBatchOf, so they agree on which file is meant.
 */
#include "modbuild/Quake2Batch.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace modbuild {

namespace {

QString gameBatchOf(const QString& folder) {
    return platform::joinPath(folder, QStringLiteral("q2game.bat"));
}

} // namespace

QString quake2Folder(const QStringList& candidateFolders) {
    for (const QString& folder : candidateFolders)
        if (!folder.isEmpty() && QFileInfo(gameBatchOf(folder)).isFile())
            return folder;
    return {};
}

ComposedBatch composeQuake2Batch(const QString& folder) {
    QString text, error;
    if (!platform::readSystemTextFile(gameBatchOf(folder), &text, &error))
        return refuseBatch(QStringLiteral("%1 cannot be read: %2").arg(gameBatchOf(folder), error));
    // Its final line break: the build run writes one after the whole text.
    if (text.endsWith('\n'))
        text.chop(text.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    BatchText batch;
    batch.enterFolder(folder);
    ComposedBatch composed = batch.finish(folder);
    composed.path = platform::joinPath(folder, QStringLiteral("q2com.bat"));
    // Appended after finish() so that the folder change stands ahead of the game's own commands.
    composed.text += text;
    return composed;
}

} // namespace modbuild
