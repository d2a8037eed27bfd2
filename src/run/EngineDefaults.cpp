/*
 * Works out starting values for a server run by probing the folders in InstalledPlaces.
 * installedPlaces() gathers those folders from the system, and the other functions take what they
 * need as arguments. A data folder counts only if its game subfolder has a pak0.pk3.
 */
#include "run/EngineDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace run {

namespace {

bool holdsBaseGame(const QString& basePath, const QString& game) {
    return QFileInfo(QDir(basePath).filePath(game + QStringLiteral("/pak0.pk3"))).isFile();
}

QString findProgram(const QString& name, const InstalledPlaces& places) {
    // findExecutable searches the system's PATH when given an empty list, so an empty searchPath
    // must skip it to stay without a match.
    if (!places.searchPath.isEmpty()) {
        const QString onPath = QStandardPaths::findExecutable(name, places.searchPath);
        if (!onPath.isEmpty())
            return onPath;
    }
    for (const QString& folder : places.engineFolders) {
        const QFileInfo file(QDir(folder).filePath(name));
        // A folder can carry the execute permission too, hence the isFile() test.
        if (file.isFile() && file.isExecutable())
            return file.filePath();
    }
    return QString();
}

} // namespace

InstalledPlaces installedPlaces() {
    InstalledPlaces places;
    places.searchPath =
        QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Debian's ioquake3 and ioquake3-server keep the engine here, off PATH.
    places.engineFolders = {QStringLiteral("/usr/lib/ioquake3")};
    // Quake III's data as game-data-packager installs it, then OpenArena's
    // (openarena-server, openarena, openarena-data).
    places.dataFolders = {
        QStringLiteral("/usr/lib/ioquake3"), QStringLiteral("/usr/share/games/quake3"),
        QStringLiteral("/usr/lib/openarena-server"), QStringLiteral("/usr/lib/openarena"),
        QStringLiteral("/usr/share/games/openarena")};
    places.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return places;
}

QString defaultEngineProgram(const InstalledPlaces& places) {
    // The name is the outer loop: ioq3ded in an engine folder wins over ioquake3 on PATH.
    for (const QString& name : {QStringLiteral("ioq3ded"), QStringLiteral("ioquake3")}) {
        const QString found = findProgram(name, places);
        if (!found.isEmpty())
            return found;
    }
    return QStringLiteral("ioq3ded");
}

QString defaultBasePath(const InstalledPlaces& places) {
    for (const QString& folder : places.dataFolders) {
        if (holdsBaseGame(folder, QStringLiteral("baseq3")) ||
            holdsBaseGame(folder, QStringLiteral("baseoa")))
            return folder;
    }
    return QString();
}

QString defaultBaseGame(const QString& basePath) {
    // QDir takes an empty path as the working directory, so without the first test a baseoa folder
    // there could decide the answer. With both games present, baseq3 wins.
    if (!basePath.isEmpty() && holdsBaseGame(basePath, QStringLiteral("baseoa")) &&
        !holdsBaseGame(basePath, QStringLiteral("baseq3")))
        return QStringLiteral("baseoa");
    return QStringLiteral("baseq3");
}

QString defaultHomePath(const InstalledPlaces& places) {
    return QDir(places.userDataFolder).filePath(QStringLiteral("Tarnwix/engine"));
}

QString defaultModName(const QString& workspacePath) {
    // Drops just the last extension: "my.mod.ext" gives "my.mod".
    return QFileInfo(workspacePath).completeBaseName();
}

QString defaultMap(const QString& baseGame, const QStringList& maps) {
    const QString usualFirst = baseGame.compare(QLatin1String("baseoa"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("oa_dm1")
                                   : QStringLiteral("q3dm1");
    // The answer keeps the list's own spelling: for baseq3, a listed "Q3DM1" is returned as
    // "Q3DM1".
    for (const QString& map : maps)
        if (map.compare(usualFirst, Qt::CaseInsensitive) == 0)
            return map;
    return maps.isEmpty() ? QString() : maps.first();
}

} // namespace run
