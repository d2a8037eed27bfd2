#pragma once

#include "run/EngineDefaults.h"

#include <QString>
#include <QStringList>
#include <optional>

struct RunSettings;

namespace run {

// What a run of the engine uses: the Run settings with every empty one given
// its default.
struct EngineSetup {
    QString program;
    QString basePath;
    QString baseGame;
    QString homePath;
    QString modName;
    QString map;
    bool usePackage = false;
    QStringList extraArguments;
    QString packageFolder; // where Package Mod writes
    QString packageName;
    QStringList assetFolders;

    // <home>/<mod>: the engine reads loose modules from its vm folder.
    QString modFolder() const;
    // The package a run in package mode puts in the mod folder.
    QString runPackagePath() const;
    // The file Package Mod writes.
    QString packagePath() const;
};

// The setup, or why there is none. For a run: a mod name the engine would
// not keep, a value that would break the engine's command line, no game data,
// no map (with none set the base game's packages are read for the default).
// For a package only the mod name and the package's place count.
enum class SetupUse { Run, Package };
struct ResolvedSetup {
    std::optional<EngineSetup> setup;
    QString refusal;
};
ResolvedSetup resolveEngineSetup(const RunSettings& settings, const QString& workspacePath,
                                 const InstalledPlaces& places, SetupUse use = SetupUse::Run);

// Why the engine would not run a mod of this name as it is written; nothing
// when it would. It keeps plain ASCII only (it drops other letters, so "zoé"
// runs as "zo" and falls back to the base game), and some signs are its own.
std::optional<QString> modNameProblem(const QString& modName);

// The engine's arguments, for starting it directly (no shell): a dedicated
// server for the local network only (dedicated 1: no heartbeats to master
// servers), on the mod and the map, with the extra arguments before the map
// so that their settings hold when it loads.
QStringList engineArguments(const EngineSetup& setup);

} // namespace run
