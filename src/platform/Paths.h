#pragma once

#include <QString>

// Separator rules: "\" and "/" both separate; a joined path takes the style of
// its folder.
namespace platform {

// Index of the last "\" or "/", or -1.
int lastSeparator(const QString& path);
bool isSeparator(QChar c);
// "\" when the folder has a backslash and no slash, otherwise "/".
QChar separatorOf(const QString& folder);
// Folder, the folder's separator (unless it already ends in one) and name.
QString joinPath(const QString& folder, const QString& name);
// Text written with backslashes ("..\cgame") in the folder's style.
QString inFolderStyle(const QString& folder, const QString& backslashText);
// The folder begins with a drive letter and a colon ("c:...").
bool hasDriveLetter(const QString& folder);

} // namespace platform
