#include "codeintel/MessageFraming.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace codeintel {

namespace {
const QByteArray headerEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray lengthField = QByteArrayLiteral("content-length:");
} // namespace

QByteArray frameMessage(const QJsonObject& message) {
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void MessageReader::feed(const QByteArray& bytes) {
    buffer += bytes;
    while (readOne()) {
    }
}

QJsonObject MessageReader::take() {
    QJsonObject message = std::move(ready.front());
    ready.pop_front();
    return message;
}

bool MessageReader::readOne() {
    const qsizetype end = buffer.indexOf(headerEnd);
    if (end < 0)
        return false;
    qint64 length = -1;
    for (const QByteArray& line : buffer.left(end).split('\n')) {
        const QByteArray field = line.trimmed().toLower();
        if (field.startsWith(lengthField)) {
            bool ok = false;
            length = field.mid(lengthField.size()).trimmed().toLongLong(&ok);
            if (!ok)
                length = -1;
        }
    }
    const qsizetype bodyStart = end + headerEnd.size();
    if (length < 0) {
        // Not a header we can use: drop it and look for the next one.
        ++bad;
        const qsizetype next = buffer.indexOf("Content-Length", bodyStart);
        buffer.remove(0, next < 0 ? bodyStart : next);
        return true;
    }
    if (buffer.size() - bodyStart < length)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(buffer.mid(bodyStart, length), &error);
    buffer.remove(0, bodyStart + length);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        ++bad;
    else
        ready.push_back(document.object());
    return true;
}

} // namespace codeintel
