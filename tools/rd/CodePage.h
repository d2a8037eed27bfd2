#pragma once

#include <QByteArray>
#include <QString>

namespace rd {

// The IDE writes batch files and reads the output file in the Windows-1252
// code page (the five bytes it leaves undefined kept as C1 controls), so the
// redirector reads and writes its own texts the same way: a batch line echoed
// back comes out byte for byte.
QString decodeCodePage(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray encodeCodePage(const QString& text);

} // namespace rd
