#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QListWidget;

// Files and stand-in tools for the build tests.
namespace build_test {

// Creates the folders on the way.
void writeFile(const QString& path, const QByteArray& bytes);
// A shell script with its execute permission set.
void writeTool(const QString& path, const QByteArray& body);
// The file's bytes, or "<missing>".
QByteArray readBytes(const QString& path);
QStringList items(const QListWidget& list);

} // namespace build_test
