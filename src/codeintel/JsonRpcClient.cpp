/*
 * Matches JSON-RPC requests with their answers and passes on what the server says by itself.
 * request() files a callback under a new id; receive() feeds the reader, and handleNext() takes
 * messages out for handle() to sort into notifications, server requests and answers. Results,
 * errors, timeouts and the server's end all reach the callback through answer(), which removes the
 * pending entry first, so a callback runs at most once. cancel() removes the entry without calling
 * it.
 */
#include "codeintel/JsonRpcClient.h"

#include <QJsonObject>
#include <QTimer>

namespace codeintel {

namespace {
const int methodNotFound = -32601;
const int requestCancelled = -32800;
const qsizetype largeMessage = 512 * 1024;
} // namespace

JsonRpcClient::JsonRpcClient(Send send, QObject* parent)
    : QObject(parent), send(std::move(send)), nextTurn(new QTimer(this)) {
    nextTurn->setSingleShot(true);
    nextTurn->setInterval(0);
    connect(nextTurn, &QTimer::timeout, this, &JsonRpcClient::handleNext);
}

JsonRpcClient::~JsonRpcClient() {
    for (Pending& p : pending)
        delete p.timer;
}

int JsonRpcClient::request(const QString& method, const QJsonValue& params, Answer answer,
                           int timeoutMs) {
    const int id = nextId++;
    // Filed before the message is sent, so that even an immediate answer finds its entry.
    Pending& entry = pending[id];
    entry.answer = std::move(answer);
    if (timeoutMs > 0) {
        entry.timer = new QTimer(this);
        entry.timer->setSingleShot(true);
        connect(entry.timer, &QTimer::timeout, this, [this, id, method] {
            if (!pending.contains(id))
                return;
            emit timedOut(method);
            notify(QStringLiteral("$/cancelRequest"), QJsonObject{{"id", id}});
            RpcReply reply;
            reply.outcome = RpcReply::Outcome::TimedOut;
            // Without this-> the name would mean the parameter of request(), not the method.
            this->answer(id, reply);
        });
        entry.timer->start(timeoutMs);
    }
    QJsonObject message{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}};
    // JSON-RPC lets params be left out, but when present they must be an object or an array.
    if (!params.isUndefined() && !params.isNull())
        message.insert("params", params);
    sendMessage(message);
    return id;
}

void JsonRpcClient::cancel(int id) {
    const auto it = pending.find(id);
    if (it == pending.end())
        return;
    if (it->timer)
        it->timer->deleteLater();
    pending.erase(it);
    notify(QStringLiteral("$/cancelRequest"), QJsonObject{{"id", id}});
}

void JsonRpcClient::notify(const QString& method, const QJsonValue& params) {
    QJsonObject message{{"jsonrpc", "2.0"}, {"method", method}};
    if (!params.isUndefined() && !params.isNull())
        message.insert("params", params);
    sendMessage(message);
}

void JsonRpcClient::notifyWritten(const QString& method, const QByteArray& params) {
    if (!send)
        return;
    QByteArray head = "{\"jsonrpc\":\"2.0\",\"method\":";
    appendJsonString(head, method);
    head += ",\"params\":";
    // The one extra byte is the closing brace: a head of 40 bytes and params of 2 give a length of
    // 43.
    const qsizetype length = head.size() + params.size() + 1;
    QByteArray frame = "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
    frame.reserve(frame.size() + length);
    frame += head;
    frame += params;
    frame += '}';
    send(frame);
}

void JsonRpcClient::receive(const QByteArray& bytes) {
    reader.feed(bytes);
    // While a turn is already scheduled the bytes are only stored, which keeps the messages to one
    // a turn.
    if (!draining)
        handleNext();
}

// One message per turn of the event loop, and a large one read on a turn of
// its own: a 10 MB file's symbols, their reading and what they set off do not
// add up with each other or with the next message.
void JsonRpcClient::handleNext() {
    draining = false;
    // With 512 KB or more unread, this turn only has the reader work on the message; handling it
    // is left to a later turn.
    if (reader.unreadSize() >= largeMessage) {
        reader.hasMessage();
    } else if (reader.hasMessage()) {
        handle(reader.take());
    }
    if (reader.hasFrames()) {
        draining = true;
        nextTurn->start();
    }
}

void JsonRpcClient::serverGone() {
    // What the server said before it went is still its answer.
    nextTurn->stop();
    draining = false;
    while (reader.hasMessage())
        handle(reader.take());
    // The ids are copied because a callback may start or cancel requests. One cancelled meanwhile
    // is skipped by answer(), and one started meanwhile is not answered here.
    const QList<int> ids = pending.keys();
    for (int id : ids) {
        RpcReply reply;
        reply.outcome = RpcReply::Outcome::ServerGone;
        answer(id, reply);
    }
}

void JsonRpcClient::handle(const QJsonObject& message) {
    const QJsonValue id = message.value("id");
    const QString method = message.value("method").toString();
    // A method name means the server is speaking: without an id it is a notification, with one a
    // request that needs a reply. Without a method the message is an answer to us.
    if (!method.isEmpty()) {
        if (id.isUndefined() || id.isNull()) {
            emit notification(method, message.value("params"));
            return;
        }
        // The server asks: answer at once, the id as it came.
        std::optional<QJsonValue> result;
        if (serverRequests)
            result = serverRequests(method, message.value("params"));
        QJsonObject reply{{"jsonrpc", "2.0"}, {"id", id}};
        if (result)
            reply.insert("result", *result);
        else
            reply.insert("error", QJsonObject{{"code", methodNotFound},
                                              {"message", "not supported: " + method}});
        sendMessage(reply);
        return;
    }
    if (!id.isDouble())
        return; // an answer to nothing we asked
    RpcReply reply;
    if (message.contains("error")) {
        const QJsonObject error = message.value("error").toObject();
        reply.outcome = RpcReply::Outcome::Error;
        reply.errorCode = error.value("code").toInt();
        reply.errorMessage = error.value("message").toString();
        // cancel() has already removed the entry, so the server's error confirming it ends here.
        if (reply.errorCode == requestCancelled && !pending.contains(id.toInt()))
            return;
    } else {
        reply.result = message.value("result");
    }
    answer(id.toInt(), reply);
}

void JsonRpcClient::answer(int id, const RpcReply& reply) {
    const auto it = pending.find(id);
    if (it == pending.end())
        return; // cancelled, timed out or never asked
    // Taken out of the table before the callback runs, since the callback may make requests of its
    // own and so move the table's entries. The timer goes by deleteLater() because its own timeout
    // may have led here.
    Pending entry = std::move(*it);
    pending.erase(it);
    if (entry.timer)
        entry.timer->deleteLater();
    if (entry.answer)
        entry.answer(reply);
}

void JsonRpcClient::sendMessage(const QJsonObject& message) {
    // Calling an empty std::function would throw, so without a sender messages are dropped.
    if (send)
        send(frameMessage(message));
}

} // namespace codeintel
