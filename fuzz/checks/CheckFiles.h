#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Files for the checks: seeds, and the inputs of readers that take a file.
namespace fuzz {

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// The files of a folder whose names match the pattern, in name order.
QList<QByteArray> readFiles(const QString& folder, const QString& pattern);
// A folder of the repository's sources ("data", "tests/rtf/golden").
QString sourceFolder(const QString& relative);

// Where a check writes its files: a memory file system where there is one,
// since the program's atomic writes wait for the disk a million times.
QString scratchTemplate();

// Printable ASCII and line feeds as they are, everything else as <hex>.
QString shown(const QString& text);
QString shown(const QByteArray& text);

} // namespace fuzz
