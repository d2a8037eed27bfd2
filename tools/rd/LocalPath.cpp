#include "LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace rd {

namespace {

QString absoluteClean(const QString& folder, const QString& text) {
    QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(text));
    // cleanPath keeps ".." above the root; as in cmd, the root is its own parent.
    const qsizetype root = path.indexOf(QLatin1Char('/')) + 1;
    while (path.mid(root, 2) == QLatin1String("..") &&
           (path.size() == root + 2 || path[root + 2] == QLatin1Char('/')))
        path.remove(root, path.size() == root + 2 ? 2 : 3);
    return path;
}

} // namespace

QString resolvePath(const QString& currentFolder, const QString& text) {
    const QString written = absoluteClean(currentFolder, text);
#ifdef Q_OS_WIN
    return written;
#else
    if (!text.contains(QLatin1Char('\\')) || QFileInfo::exists(written))
        return written;
    return absoluteClean(currentFolder, QString(text).replace(QLatin1Char('\\'), QLatin1Char('/')));
#endif
}

QString displayFolder(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

bool hasDriveLetter(const QString& text) {
    return text.size() >= 2 && text[0].isLetter() && text[0].unicode() < 0x80 &&
           text[1] == QLatin1Char(':');
}

QString fileNameOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf('\\'));
    return path.mid(cut + 1);
}

} // namespace rd
