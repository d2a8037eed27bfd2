#include "OutputSink.h"

#include "platform/TextFile.h"

#include <QIODevice>

namespace rd {

void OutputSink::writeBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    QByteArray converted;
    converted.reserve(bytes.size() + bytes.count('\n'));
    for (const char c : bytes) {
        if (c == '\n' && !lastWasCr_)
            converted += '\r';
        converted += c;
        lastWasCr_ = c == '\r';
    }
    device_.write(converted);
}

void OutputSink::writeText(const QString& text) {
    writeBytes(platform::encodeSystemText(text));
}

} // namespace rd
