#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace platform {

// The first instance's end: a local socket reachable by the same user only.
// Each request is answered after its handler has run, so the sender's call is
// synchronous.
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
    void close();

private:
    void onConnection();
    Handlers handlers;
    QLocalServer* server = nullptr;
};

// The second instance's end.
namespace instance_client {
// Waits up to timeoutMs for a server of that name to accept; true when one did.
bool waitForServer(const QString& name, int timeoutMs);
// -1 when no answer came, else 0 or 1.
int isVisible(const QString& name, int timeoutMs);
bool restoreAndActivate(const QString& name, int timeoutMs);
// Sends the payload and waits for the reply; false on time-out or failure.
bool sendCommand(const QString& name, const QByteArray& payload, int timeoutMs);
} // namespace instance_client

} // namespace platform
