#include "platform/PathHelpers.h"

#include "platform/Paths.h"

QString FileNameFromPath(const QString& path) {
    const int cut = platform::lastSeparator(path);
    return cut < 0 ? QString() : path.mid(cut + 1);
}

QString FolderFromPath(const QString& path) {
    const int cut = platform::lastSeparator(path);
    return cut < 0 ? QString() : path.left(cut);
}

QString StripExtension(const QString& path) {
    const int cut = path.lastIndexOf('.');
    return cut < 0 ? QString() : path.left(cut);
}
