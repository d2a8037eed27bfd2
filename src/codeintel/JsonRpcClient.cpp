#include "codeintel/JsonRpcClient.h"

#include <QJsonObject>
#include <QTimer>

namespace codeintel {

namespace {
const int methodNotFound = -32601;
const int requestCancelled = -32800;
} // namespace

JsonRpcClient::JsonRpcClient(Send send, QObject* parent) : QObject(parent), send(std::move(send)) {}

JsonRpcClient::~JsonRpcClient() {
    for (Pending& p : pending)
        delete p.timer;
}

int JsonRpcClient::request(const QString& method, const QJsonValue& params, Answer answer,
                           int timeoutMs) {
    const int id = nextId++;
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
            this->answer(id, reply);
        });
        entry.timer->start(timeoutMs);
    }
    QJsonObject message{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}};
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

void JsonRpcClient::receive(const QByteArray& bytes) {
    reader.feed(bytes);
    while (reader.hasMessage())
        handle(reader.take());
}

void JsonRpcClient::serverGone() {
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
    Pending entry = std::move(*it);
    pending.erase(it);
    if (entry.timer)
        entry.timer->deleteLater();
    if (entry.answer)
        entry.answer(reply);
}

void JsonRpcClient::sendMessage(const QJsonObject& message) {
    if (send)
        send(frameMessage(message));
}

} // namespace codeintel
