#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rd {

// The lines of a batch file, whose lines end in CR LF or LF alone; a final
// line break does not start another line.
QStringList batchLines(const QByteArray& bytes);
// False when the file cannot be read.
bool readBatchFile(const QString& path, QStringList* lines);

} // namespace rd
