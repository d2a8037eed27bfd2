#pragma once

#include "modbuild/BatchText.h"

#include <QStringList>

namespace modbuild {

// The Quake 2 game's folder: the first of the folders given that holds the
// game's own batch, q2game.bat; empty when none does.
QString quake2Folder(const QStringList& candidateFolders);

// q2com.bat in the Quake 2 folder: the drive switch and "cd" into it, then
// the text of its q2game.bat without that file's final line break; refused
// when q2game.bat cannot be read.
ComposedBatch composeQuake2Batch(const QString& folder);

} // namespace modbuild
