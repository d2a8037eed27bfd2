#pragma once

#include <QString>
#include <QStringList>

namespace run {

// Where the defaults look for the engine and the game's data. The system's
// own are installedPlaces(); tests give folders of their own.
struct InstalledPlaces {
    QStringList searchPath;    // the folders of PATH
    QStringList engineFolders; // where packages put the engine off PATH
    // Folders that hold a base game's folder with its pak0.pk3, best first.
    QStringList dataFolders;
    QString userDataFolder; // XDG_DATA_HOME or its default
};
InstalledPlaces installedPlaces();

// The dedicated server ioq3ded on PATH or in an engine folder, else the game
// ioquake3 the same way, else the bare name ioq3ded.
QString defaultEngineProgram(const InstalledPlaces& places);

// The first data folder that holds baseq3/pak0.pk3 or baseoa/pak0.pk3;
// empty when none does.
QString defaultBasePath(const InstalledPlaces& places);

// baseoa when the base path holds OpenArena's data and not Quake III's,
// else baseq3.
QString defaultBaseGame(const QString& basePath);

QString defaultHomePath(const InstalledPlaces& places);

// The workspace file's name without its extension.
QString defaultModName(const QString& workspacePath);

// The base game's first map when the list has it (q3dm1, oa_dm1), else the
// list's first; empty for an empty list.
QString defaultMap(const QString& baseGame, const QStringList& maps);

} // namespace run
