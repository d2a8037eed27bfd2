#pragma once

#include "modbuild/BatchText.h"
#include "settings/Settings.h"

#include <QStringList>

namespace modbuild {

// The name the linker is given for a compiled source or resource script: its
// folder, its trimmed base name and the object extension.
QString objectName(const QString& file, const QString& extension);

// The batch that compiles the other sources and resource scripts and links
// them, run from the folder of the first source; refused without sources.
// The compiler type does not change it.
ComposedBatch composeExeBatch(const QStringList& sourceFiles, const QStringList& resourceFiles,
                              const Settings& settings);

} // namespace modbuild
