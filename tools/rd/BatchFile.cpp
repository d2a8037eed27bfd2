#include "BatchFile.h"

#include "platform/TextFile.h"

#include <QFile>

namespace rd {

QStringList batchLines(const QByteArray& bytes) {
    QStringList lines = platform::decodeSystemText(bytes).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool readBatchFile(const QString& path, QStringList* lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *lines = batchLines(file.readAll());
    return file.error() == QFile::NoError;
}

} // namespace rd
