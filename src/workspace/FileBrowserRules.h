#pragma once

#include <QString>
#include <QStringList>

// The rules of the file browser that need no window.
namespace workspace {

// The roots of the mounted volumes: the file system root first (the place
// of drive "c:"), then the others in the order given, each once.
QStringList volumeRoots();
QStringList rootFirst(const QStringList& roots, const QString& fileSystemRoot);

// The folder, a separator unless the folder already ends in one (a root
// such as "/" or "c:\"), and the name.
QString browserFilePath(const QString& folder, const QString& name);

// The browser shows a volume only when its root is a folder it can read.
bool canListFolder(const QString& folder);
// The message for a volume that cannot be read, named by its list text
// ("a:" is the floppy drive).
QString unreadableVolumeMessage(const QString& volumeText);

// Started rather than opened: a name ending in ".exe" (letter case counts),
// or a regular file with execute permission that begins with the ELF
// signature.
bool isProgramFile(const QString& file);

} // namespace workspace
