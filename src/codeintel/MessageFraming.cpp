/*
 * Frames outgoing messages with a Content-Length header and cuts incoming bytes back into
 * messages. feed collects bytes and readOne moves complete bodies into a queue; hasMessage parses
 * them only when asked and parks the first good one in next, until take hands it out. Unusable
 * headers and bodies are counted in bad and skipped, so reading goes on after them.
 */
#include "codeintel/MessageFraming.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cstring>

namespace codeintel {

namespace {
const QByteArray headerEnd = QByteArrayLiteral("\r\n\r\n");
// Lower case, because readOne lowers a line before comparing.
const QByteArray lengthField = QByteArrayLiteral("content-length:");
} // namespace

QByteArray frameMessage(const QJsonObject& message) {
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // The length counts the bytes of the UTF-8 body, not its characters.
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void appendJsonString(QByteArray& out, QStringView text) {
    static const char hex[] = "0123456789abcdef";
    const char16_t* const data = text.utf16();
    // At most 6 bytes a character (pages never written are never touched),
    // and a little room for what closes the message.
    const qsizetype start = out.size();
    out.reserve(start + text.size() * 6 + 16);
    out.resize(start + text.size() * 6 + 2);
    char* to = out.data() + start;
    *to++ = '"';
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = data[i];
        if (c >= 0x80) {
            qsizetype end = i + 1;
            // The whole run is converted at once, so the two halves of a surrogate pair stay
            // together.
            while (end < text.size() && data[end] >= 0x80)
                ++end;
            const QByteArray utf8 = text.mid(i, end - i).toUtf8();
            memcpy(to, utf8.constData(), size_t(utf8.size()));
            to += utf8.size();
            i = end;
            continue;
        }
        ++i;
        if (c >= 0x20 && c != '"' && c != '\\') {
            *to++ = char(c);
            continue;
        }
        *to++ = '\\';
        switch (c) {
        case '"':
        case '\\':
            *to++ = char(c);
            break;
        case '\n':
            *to++ = 'n';
            break;
        case '\r':
            *to++ = 'r';
            break;
        case '\t':
            *to++ = 't';
            break;
        default:
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[c >> 4];
            *to++ = hex[c & 15];
        }
    }
    *to++ = '"';
    out.truncate(to - out.constData());
}

void appendWithStringMember(QByteArray& out, const QJsonObject& object, const QString& key,
                            QStringView text) {
    out += QJsonDocument(object).toJson(QJsonDocument::Compact);
    out.chop(1); // the closing brace
    // {"a":1} becomes {"a":1,"text":"..."}; an empty object takes no comma.
    if (!object.isEmpty())
        out += ',';
    appendJsonString(out, key);
    out += ':';
    appendJsonString(out, text);
    out += '}';
}

void MessageReader::feed(const QByteArray& bytes) {
    // Bytes may stop anywhere in a message; the rest waits here for the next call.
    buffer += bytes;
    while (readOne()) {
    }
}

bool MessageReader::hasMessage() {
    while (!next && !bodies.empty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bodies.front(), &error);
        bodies.pop_front();
        if (error.error != QJsonParseError::NoError || !document.isObject())
            ++bad;
        else
            next = document.object();
    }
    return next.has_value();
}

QJsonObject MessageReader::take() {
    if (!hasMessage())
        return QJsonObject();
    QJsonObject message = std::move(*next);
    next.reset();
    return message;
}

bool MessageReader::readOne() {
    const qsizetype end = buffer.indexOf(headerEnd);
    if (end < 0)
        return false;
    qint64 length = -1;
    // Trimming removes the '\r' that splitting at '\n' leaves.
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
        // Without a later header in the buffer, only the bad one is removed.
        const qsizetype next = buffer.indexOf("Content-Length", bodyStart);
        buffer.remove(0, next < 0 ? bodyStart : next);
        return true;
    }
    // Nothing is removed until the body is complete, so the header is read again on the next feed.
    if (buffer.size() - bodyStart < length)
        return false;
    bodies.push_back(buffer.mid(bodyStart, length));
    buffer.remove(0, bodyStart + length);
    return true;
}

} // namespace codeintel
