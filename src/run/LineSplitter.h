#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace run {

// Cuts a stream's bytes into lines as they come: a line ends at LF (a CR
// before it goes), the bytes after the last LF wait for more.
class LineSplitter {
public:
    QStringList feed(const QByteArray& bytes);
    // The stream ended: its last line, when it had no line break.
    QStringList finish();

private:
    static QString decode(QByteArray line);
    QByteArray pending;
};

} // namespace run
