#include "build/PathParts.h"

#include "platform/Paths.h"

namespace build {

QString folderFromPath(const QString& path) {
    const int cut = platform::lastSeparator(path);
    return cut < 0 ? QString() : path.left(cut);
}

QString fileNameFromPath(const QString& path) {
    const int cut = platform::lastSeparator(path);
    return cut < 0 ? QString() : path.mid(cut + 1);
}

QString stripExtension(const QString& path) {
    const int cut = path.lastIndexOf('.');
    return cut < 0 ? QString() : path.left(cut);
}

} // namespace build
