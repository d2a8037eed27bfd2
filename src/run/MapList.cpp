/*
 * Lists the maps in a game folder by reading the entry names of its .pk3 files, without unpacking
 * them. mapsInGameFolder() passes each package's names through mapsAmongEntries() and merges the
 * results.
 */
#include "run/MapList.h"

#include "run/ZipArchive.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace run {

QStringList mapsAmongEntries(const QStringList& entryNames) {
    const QString folder = QStringLiteral("maps/");
    const QString extension = QStringLiteral(".bsp");
    QStringList maps;
    for (const QString& entry : entryNames) {
        // The size test demands a name between the two: "maps/.bsp" has just 5 + 4 characters and
        // is left out, while "maps/q3dm1.bsp" with 14 gives the 5 of "q3dm1".
        if (entry.size() > folder.size() + extension.size() &&
            entry.startsWith(folder, Qt::CaseInsensitive) &&
            entry.endsWith(extension, Qt::CaseInsensitive))
            maps << entry.mid(folder.size(), entry.size() - folder.size() - extension.size());
    }
    return maps;
}

QStringList mapsInGameFolder(const QString& gameFolder) {
    QStringList maps;
    QSet<QString> seen;
    const QDir folder(gameFolder);
    const QStringList packages =
        folder.entryList({QStringLiteral("*.pk3")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& package : packages) {
        const auto entries = zipEntryNames(folder.filePath(package), nullptr);
        if (!entries)
            continue;
        for (const QString& map : mapsAmongEntries(*entries)) {
            // Packages come in name order, so the spelling in the first one is kept.
            if (!seen.contains(map.toLower())) {
                seen.insert(map.toLower());
                maps << map;
            }
        }
    }
    std::sort(maps.begin(), maps.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return maps;
}

} // namespace run
