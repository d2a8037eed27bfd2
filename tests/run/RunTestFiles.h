#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Files for the packaging and running tests.
namespace run_test {

// Creates the folders on the way; a valid `modified` sets the file's time.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {});
QByteArray readBytes(const QString& path);
// A .pk3 at path (its folders made) whose entries hold small stand-in bytes.
void writeArchive(const QString& path, const QStringList& entryNames);

} // namespace run_test
