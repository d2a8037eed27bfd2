/*
 * Gathers the freedesktop folders from the environment and derives from them the mimeapps files
 * and the names of a MIME type. fromEnvironment fills the lists; the other methods combine them
 * with the user's folder ahead of the system ones, so the order of the lists becomes the order of
 * the results.
 */
#include "registry/DesktopFolders.h"

#include "platform/RegularFile.h"

#include <QStandardPaths>

namespace registry {

namespace {

// The fallback serves when the variable is not set; one set to nothing gives an empty list. Empty
// parts are dropped, so "/a::/b" gives two folders.
QStringList folderList(const char* variable, const QString& fallback) {
    QStringList list;
    for (const QString& folder : qEnvironmentVariable(variable, fallback).split(QLatin1Char(':')))
        if (!folder.isEmpty())
            list << folder;
    return list;
}

} // namespace

DesktopFolders DesktopFolders::fromEnvironment() {
    DesktopFolders folders;
    folders.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.dataDirs = folderList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    folders.configDirs = folderList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    // Lower case, since these names become file name prefixes: KDE leads to kde-mimeapps.list.
    for (const QString& desktop : folderList("XDG_CURRENT_DESKTOP", QString()))
        folders.desktops << desktop.toLower();
    return folders;
}

QString DesktopFolders::programDataFolder() const {
    return dataHome + QStringLiteral("/Tarnwix");
}

QString DesktopFolders::userMimeAppsList() const {
    return configHome + QStringLiteral("/mimeapps.list");
}

// Paths are listed whether or not the files exist, in each folder the desktop's own file before
// the common one. One desktop, one folder in configDirs and two in dataDirs make 2 x 2 plus 3 x 3,
// that is 13 paths.
QStringList DesktopFolders::mimeAppsFiles() const {
    QStringList names;
    for (const QString& desktop : desktops)
        names << desktop + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    QStringList files;
    for (const QString& folder : QStringList{configHome} + configDirs)
        for (const QString& name : names)
            files << folder + QLatin1Char('/') + name;
    for (const QString& folder : QStringList{dataHome} + dataDirs) {
        for (const QString& name : names + QStringList{QStringLiteral("defaults.list")})
            files << folder + QStringLiteral("/applications/") + name;
    }
    return files;
}

// Reads each pair both ways, but only from type itself: the line "text/x-c text/x-csrc" adds
// either name when asked for the other, while a second alias of text/x-csrc is not reached from
// text/x-c.
QStringList DesktopFolders::namesOfType(const QString& type) const {
    QStringList names{type};
    // The database's "aliases" file: one "alias canonical" pair a line.
    for (const QString& folder : QStringList{dataHome} + dataDirs) {
        QByteArray bytes;
        if (!platform::readRegularFile(folder + QStringLiteral("/mime/aliases"), &bytes))
            continue;
        for (const QByteArray& line : bytes.split('\n')) {
            // simplified() also turns tabs into blanks and drops a trailing CR; a line without
            // exactly two words is skipped.
            const QList<QByteArray> pair = line.simplified().split(' ');
            if (pair.size() != 2)
                continue;
            const QString alias = QString::fromUtf8(pair[0]);
            const QString canonical = QString::fromUtf8(pair[1]);
            if (canonical == type && !names.contains(alias))
                names << alias;
            else if (alias == type && !names.contains(canonical))
                names << canonical;
        }
    }
    return names;
}

} // namespace registry
