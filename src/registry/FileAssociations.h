#pragma once

#include "registry/DesktopFolders.h"

#include <QString>
#include <QStringList>

class cRegistry;

// The file associations made at every start: the C, H and CPP classes in the
// registry store, and on the desktop an entry offering Tarnwix for those
// files, its icon and the user's mimeapps.list.
namespace registry {

// The three classes with the program's open command. Raises RegistryError.
void registerClasses(cRegistry& registry, const QString& programPath);

// Whether any mimeapps.list (or defaults.list) of the desktop names a default
// application for the type, under its own name or any other it goes by.
bool hasDefaultApplication(const DesktopFolders& folders, const QString& type);

// Whether the desktop entry installed with the program (tarnwix.desktop in
// the data folders) starts this very program, so that the user needs none.
bool installedEntryStarts(const DesktopFolders& folders, const QString& programPath);

// The desktop entry (none when the installed one starts this program), the
// icons of the program folder and the associations in mimeapps.list, each
// file written only when it is not already as it should be; mimeapps.list
// only once an entry the desktop can load is in place. What was written is
// recorded for unregisterDesktopAssociations. Answers what could not be done.
QStringList registerDesktopAssociations(const QString& programPath, const QString& programFolder,
                                        const DesktopFolders& folders);

// Takes away what registerDesktopAssociations recorded and nothing else: the
// files it wrote, and the ids it put into mimeapps.list. Answers what could
// not be done.
QStringList unregisterDesktopAssociations(const DesktopFolders& folders);

} // namespace registry
