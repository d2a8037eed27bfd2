#pragma once

#include <QString>
#include <QStringList>

// The freedesktop side of the file associations: the desktop entry that
// offers Tarnwix for C sources and headers.
namespace registry {

inline constexpr const char* kDesktopFileId = "tarnwix.desktop";
inline constexpr const char* kIconName = "tarnwix";

// The program icon's sizes, and its file for a size in the program folder
// ("tarnwix-48.png"), made by the build.
inline constexpr int kIconSizes[] = {48, 256};
QString iconFileName(int size);

// The types Tarnwix opens, in the order the entry lists them.
QStringList associatedMimeTypes();
// The other names under which the desktop's openers look for one of those
// types: text/x-c, its alias in the shared MIME database, and text/x-c++,
// which is what `file` answers for C++ text (xdg-open asks it when no
// desktop is detected).
QStringList otherNamesOf(const QString& type);
// The types and their other names, as the entry and mimeapps.list name them.
QStringList associatedTypeNames();
// The program as the first word of an Exec line: quoted and escaped where it
// holds a reserved character; false for a path no entry can hold (a line
// break or another control character).
bool execProgram(const QString& programPath, QString* word);
// The whole entry, starting the program with the file (%f).
bool desktopEntryText(const QString& programPath, QString* text);
// Whether the program's path would stand in the Exec line quoted or with a
// doubled "%": forms that some desktops' openers (xdg-open without a
// detected desktop) cut at the first blank or take literally.
bool needsPlainAlias(const QString& programPath);
// The program an entry's Exec line starts, its quoting and escapes undone;
// empty when the entry has none.
QString entryProgram(const QString& entryText);

} // namespace registry
