#pragma once

#include <QString>
#include <QStringList>

namespace registry {

// The XDG base folders, and the files of them that the associations read.
struct DesktopFolders {
    QString dataHome;
    QString configHome;
    QStringList dataDirs;
    QStringList configDirs;
    QStringList desktops; // of XDG_CURRENT_DESKTOP, in lower case
    static DesktopFolders fromEnvironment();

    // Tarnwix's own folder in dataHome, where the registry store lives.
    QString programDataFolder() const;
    // The user's mimeapps.list, which the associations change.
    QString userMimeAppsList() const;
    // Every mimeapps.list (and defaults.list) of the desktop, most important
    // first.
    QStringList mimeAppsFiles() const;
    // The type and the other names the shared MIME database gives it
    // (text/x-c for text/x-csrc).
    QStringList namesOfType(const QString& type) const;
};

} // namespace registry
