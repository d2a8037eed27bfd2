#pragma once

#include <QString>
#include <QStringList>

namespace run {

// The maps a game folder's packages hold: every "maps/NAME.bsp" entry of its
// .pk3 files, as the engine's map command names it (NAME), sorted, each once
// whatever its case. Packages that cannot be read are passed over.
QStringList mapsInGameFolder(const QString& gameFolder);

// The names of maps/*.bsp entries among an archive's entry names.
QStringList mapsAmongEntries(const QStringList& entryNames);

} // namespace run
