#pragma once

#include <QString>
#include <QStringList>

class cRegistry;

// The file associations made at every start: the C, H and CPP classes in the
// registry store, and on the desktop an entry offering Tarnwix for those
// files, its icon and the user's mimeapps.list.
namespace registry {

// The XDG base folders.
struct DesktopFolders {
    QString dataHome;
    QString configHome;
    QStringList dataDirs;
    QStringList configDirs;
    QStringList desktops; // of XDG_CURRENT_DESKTOP, in lower case
    static DesktopFolders fromEnvironment();
};

// The three classes with the program's open command. Raises RegistryError.
void registerClasses(cRegistry& registry, const QString& programPath);

// Whether any mimeapps.list (or defaults.list) of the desktop names a default
// application for the type.
bool hasDefaultApplication(const DesktopFolders& folders, const QString& type);

// The desktop entry, the icons of the program folder and the associations in
// mimeapps.list, each file written only when it is not already as it should
// be. Answers what could not be done.
QStringList registerDesktopAssociations(const QString& programPath, const QString& programFolder,
                                        const DesktopFolders& folders);

// All of it for the running program and the user's store and folders. Nothing
// of it stops the start: what fails goes to standard error.
void RegisterFileAssociations();

} // namespace registry
