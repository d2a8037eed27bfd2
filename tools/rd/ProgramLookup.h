#pragma once

#include <QString>
#include <QStringList>

namespace rd {

// The folders of a PATH value, in order; empty entries are skipped.
QStringList searchFoldersFromPath(const QString& pathValue);

// Finds the program a batch names, or gives an empty text:
// - a name with a folder part is taken relative to the current folder (or as
//   an absolute path); a bare name is looked for in the search folders only,
//   never in the current folder, so a file lying in a mod's folder cannot
//   stand in for a tool;
// - a name ending in ".exe" is also tried without it, so "lcc.exe" finds a
//   POSIX "lcc";
// - on POSIX, a Windows absolute path ("c:\quake3\bin_nt\lcc.exe") that does
//   not exist falls back to its file name in the search folders, which lets
//   batches written with the default Windows tool paths run here.
QString findProgram(const QString& name, const QString& currentFolder,
                    const QStringList& searchFolders);

} // namespace rd
