#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace rd {

// Everything the batch prints goes through one sink, in the order it comes,
// with CR LF line breaks: a lone LF becomes CR LF, a CR LF stays one (also
// when a tool's CR and LF arrive in separate reads).
class OutputSink {
public:
    explicit OutputSink(QIODevice& device) : device_(device) {}

    // A tool's output, byte for byte apart from the line breaks.
    void writeBytes(const QByteArray& bytes);
    // The interpreter's own text, in the system encoding.
    void writeText(const QString& text);
    void writeLine(const QString& text) { writeText(text + QStringLiteral("\r\n")); }

private:
    QIODevice& device_;
    bool lastWasCr_ = false;
};

} // namespace rd
