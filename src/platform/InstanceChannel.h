#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The first instance's end: a local socket in the runtime folder, reachable by
// the same user only. A request is read and answered at once; what it asks
// for runs afterwards from the event loop, one request at a time, so the
// sender never waits for it and nothing it does runs inside the socket's own
// handlers.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<bool()> isVisible;
        std::function<void()> restoreAndActivate;
        std::function<void(const QByteArray&)> command;
    };
    explicit InstanceServer(Handlers handlers, QObject* parent = nullptr);
    ~InstanceServer() override;
    bool listen(const QString& name);
    // Stops listening and drops the requests not yet carried out.
    void close();

private:
    void onConnection();
    void takeRequest(QLocalSocket& socket, QByteArray& buffer);
    void schedule(std::function<void()> work);
    void runPending();

    Handlers handlers;
    QLocalServer* server = nullptr;
    std::deque<std::function<void()>> pending;
    bool running = false;
};

// The second instance's end. Every call gives up at the deadline, so several
// calls can share one wait.
namespace instance_client {
// Waits for a server of that name to accept; true when one did.
bool waitForServer(const QString& name, const QDeadlineTimer& deadline);
// -1 when no answer came, else 0 or 1.
int isVisible(const QString& name, const QDeadlineTimer& deadline);
// True when the server took the request.
bool restoreAndActivate(const QString& name, const QDeadlineTimer& deadline);
bool sendCommand(const QString& name, const QByteArray& payload, const QDeadlineTimer& deadline);
} // namespace instance_client

} // namespace platform
