#pragma once

#include "codeintel/MessageFraming.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QTimer;

namespace codeintel {

// The answer to one request.
struct RpcReply {
    enum class Outcome { Result, Error, TimedOut, ServerGone };
    Outcome outcome = Outcome::Result;
    QJsonValue result;
    int errorCode = 0;
    QString errorMessage;
    bool ok() const { return outcome == Outcome::Result; }
};

// JSON-RPC over a byte stream, as the language server protocol uses it: the
// requests the program makes with their answers, its notifications, and the
// server's own requests and notifications. It sends through a function and
// is handed what the server writes, so it knows nothing of processes and
// never waits: every answer comes to a callback from receive(), the first
// message of a read at once and each further one on a turn of its own.
class JsonRpcClient : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(const QByteArray&)>;
    using Answer = std::function<void(const RpcReply&)>;
    // What the program answers to a request of the server: the result, or
    // std::nullopt for "method not found".
    using ServerRequestHandler =
        std::function<std::optional<QJsonValue>(const QString& method, const QJsonValue& params)>;

    explicit JsonRpcClient(Send send, QObject* parent = nullptr);
    ~JsonRpcClient() override;

    // Sends a request; answer is called once, with the result, the error,
    // or after timeoutMs (0: no limit) with TimedOut, when the request is
    // also cancelled at the server. Returns the request's id.
    int request(const QString& method, const QJsonValue& params, Answer answer, int timeoutMs = 0);
    // Tells the server the answer is no longer wanted; it is not passed on.
    void cancel(int id);
    void notify(const QString& method, const QJsonValue& params);
    // A notification whose params are written as JSON already.
    void notifyWritten(const QString& method, const QByteArray& params);
    void setServerRequestHandler(ServerRequestHandler handler) {
        serverRequests = std::move(handler);
    }

    // The server's output, as it comes.
    void receive(const QByteArray& bytes);
    // The server is gone: every open request is answered ServerGone.
    void serverGone();
    int openRequests() const { return int(pending.size()); }

signals:
    void notification(const QString& method, const QJsonValue& params);
    // A request went unanswered for its whole time.
    void timedOut(const QString& method);

private:
    struct Pending {
        Answer answer;
        QTimer* timer = nullptr;
    };
    void handleNext();
    void handle(const QJsonObject& message);
    void answer(int id, const RpcReply& reply);
    void sendMessage(const QJsonObject& message);

    Send send;
    MessageReader reader;
    QHash<int, Pending> pending;
    ServerRequestHandler serverRequests;
    int nextId = 1;
    bool draining = false; // a turn of the loop is to take the next message
    QTimer* nextTurn;
};

} // namespace codeintel
