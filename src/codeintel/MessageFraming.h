#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <deque>
#include <optional>

namespace codeintel {

// A message as the protocol frames it on a stream: a Content-Length header,
// a blank line, the JSON body.
QByteArray frameMessage(const QJsonObject& message);
// A JSON string of the text, quotes included, in UTF-8, appended. Written by
// hand for a whole document's text, which QJsonDocument takes several times
// as long to write.
void appendJsonString(QByteArray& out, QStringView text);
// The object written compactly with one more string member, `key`: `text`.
void appendWithStringMember(QByteArray& out, const QJsonObject& object, const QString& key,
                            QStringView text);

// Takes a stream's bytes as they come and gives back the whole messages in
// them. A frame that cannot be read (no length, a body that is not a JSON
// object) is skipped and counted; a stream that has lost its way to the next
// header is resynchronised there. A body is parsed only when it is asked
// for, so that a reader can take one large message per turn of its loop.
class MessageReader {
public:
    void feed(const QByteArray& bytes);
    bool hasMessage();
    QJsonObject take();
    // Whole frames held, read or not; the size of the next one still unread.
    bool hasFrames() const { return next || !bodies.empty(); }
    qsizetype unreadSize() const { return next || bodies.empty() ? 0 : bodies.front().size(); }
    int badFrames() const { return bad; }
    // Bytes held back for a message still coming.
    qsizetype buffered() const { return buffer.size(); }

private:
    bool readOne();

    QByteArray buffer;
    std::deque<QByteArray> bodies;
    std::optional<QJsonObject> next;
    int bad = 0;
};

} // namespace codeintel
