#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <deque>

namespace codeintel {

// A message as the protocol frames it on a stream: a Content-Length header,
// a blank line, the JSON body.
QByteArray frameMessage(const QJsonObject& message);

// Takes a stream's bytes as they come and gives back the whole messages in
// them. A frame that cannot be read (no length, a body that is not a JSON
// object) is skipped and counted; a stream that has lost its way to the next
// header is resynchronised there.
class MessageReader {
public:
    void feed(const QByteArray& bytes);
    bool hasMessage() const { return !ready.empty(); }
    QJsonObject take();
    int badFrames() const { return bad; }
    // Bytes held back for a message still coming.
    qsizetype buffered() const { return buffer.size(); }

private:
    bool readOne();

    QByteArray buffer;
    std::deque<QJsonObject> ready;
    int bad = 0;
};

} // namespace codeintel
