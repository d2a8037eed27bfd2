#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

class QAbstractItemView;

// Files and stand-in tools for the build tests.
namespace build_test {

// Creates the folders on the way.
void writeFile(const QString& path, const QByteArray& bytes);
// A shell script with its execute permission set.
void writeTool(const QString& path, const QByteArray& body);
// The file's bytes, or "<missing>".
QByteArray readBytes(const QString& path);
// The texts of a list's lines, and those shown in a colour.
QStringList items(const QAbstractItemView& list);
QStringList itemsIn(const QAbstractItemView& list, const QColor& colour);

} // namespace build_test
