#pragma once

#include "run/EngineLineReader.h"
#include "run/EngineSetup.h"
#include "run/ModModules.h"

#include <QString>
#include <QVector>

namespace run {

// Puts the modules where the engine reads them before it starts or reloads:
// loose, as <mod folder>/vm/NAME.qvm, or in the package <mod folder>/<package
// name>, whose loose copies from an earlier run are taken away (the engine
// would read them first). What is put in place is read by the engine-line
// reader to tell the mod's own modules from others.
struct Staging {
    bool done = false;
    QString message; // why not, when not done
    QVector<PlacedModule> placed;
};
Staging stageModules(const EngineSetup& setup, const QVector<ModModule>& modules,
                     const QString& workspaceFolder);

} // namespace run
