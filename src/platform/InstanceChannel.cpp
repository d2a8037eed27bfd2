#include "platform/InstanceChannel.h"

#include "platform/Paths.h"
#include "platform/RuntimeFolder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

// One request per connection: a kind byte, a 32-bit length and the payload.
// The reply is one byte, sent as soon as the request has been read.
namespace platform {

namespace {

constexpr char kVisible = 'V';
constexpr char kRestore = 'R';
constexpr char kCommand = 'C';
constexpr int kHeaderSize = 5;

QString socketPath(const QString& name) {
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : joinPath(folder, name);
}

int msLeft(const QDeadlineTimer& deadline) {
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

// -1 on failure, else the reply byte.
int request(const QString& name, char kind, const QByteArray& payload,
            const QDeadlineTimer& deadline) {
    const QString path = socketPath(name);
    if (path.isEmpty())
        return -1;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(msLeft(deadline)))
        return -1;
    QByteArray message;
    message.append(kind);
    const quint32 size = quint32(payload.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        message.append(char((size >> shift) & 0xFF));
    message.append(payload);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(msLeft(deadline)))
            return -1;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(msLeft(deadline)))
            return -1;
    }
    return static_cast<unsigned char>(socket.read(1)[0]);
}

} // namespace

InstanceServer::InstanceServer(Handlers h, QObject* parent)
    : QObject(parent), handlers(std::move(h)) {}

InstanceServer::~InstanceServer() {
    close();
}

bool InstanceServer::listen(const QString& name) {
    close();
    const QString path = socketPath(name);
    if (path.isEmpty())
        return false;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path); // a crashed instance leaves its socket file
    if (!server->listen(path)) {
        delete server;
        server = nullptr;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &InstanceServer::onConnection);
    return true;
}

void InstanceServer::close() {
    pending.clear();
    if (server) {
        server->close();
        delete server;
        server = nullptr;
    }
}

void InstanceServer::onConnection() {
    while (server && server->hasPendingConnections()) {
        QLocalSocket* socket = server->nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, buffer]() { takeRequest(*socket, *buffer); });
    }
}

void InstanceServer::takeRequest(QLocalSocket& socket, QByteArray& buffer) {
    buffer.append(socket.readAll());
    if (buffer.size() < kHeaderSize)
        return;
    quint32 size = 0;
    for (int i = 1; i < kHeaderSize; ++i)
        size = (size << 8) | static_cast<unsigned char>(buffer[i]);
    if (quint32(buffer.size() - kHeaderSize) < size)
        return;
    const char kind = buffer[0];
    const QByteArray payload = buffer.mid(kHeaderSize, qsizetype(size));
    buffer.clear();

    const char reply = kind == kVisible && handlers.isVisible && handlers.isVisible() ? 1 : 0;
    socket.write(&reply, 1);
    socket.flush();
    socket.disconnectFromServer();

    if (kind == kRestore)
        schedule(handlers.restoreAndActivate);
    else if (kind == kCommand && handlers.command)
        schedule([command = handlers.command, payload]() { command(payload); });
}

void InstanceServer::schedule(std::function<void()> work) {
    if (!work)
        return;
    pending.push_back(std::move(work));
    QMetaObject::invokeMethod(this, &InstanceServer::runPending, Qt::QueuedConnection);
}

// A request whose work waits in a nested loop (a dialog, a long open) holds
// back the next one until it has returned.
void InstanceServer::runPending() {
    if (running)
        return;
    QPointer<InstanceServer> self(this);
    while (!pending.empty()) {
        const std::function<void()> work = std::move(pending.front());
        pending.pop_front();
        running = true;
        work();
        if (!self)
            return; // the work closed the main window, and the server with it
        running = false;
    }
}

namespace instance_client {

bool waitForServer(const QString& name, const QDeadlineTimer& deadline) {
    const QString path = socketPath(name);
    if (path.isEmpty())
        return false;
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(qMax(1, msLeft(deadline)))) {
            socket.abort();
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(25);
    }
}

int isVisible(const QString& name, const QDeadlineTimer& deadline) {
    return request(name, kVisible, {}, deadline);
}

bool restoreAndActivate(const QString& name, const QDeadlineTimer& deadline) {
    return request(name, kRestore, {}, deadline) >= 0;
}

bool sendCommand(const QString& name, const QByteArray& payload, const QDeadlineTimer& deadline) {
    return request(name, kCommand, payload, deadline) >= 0;
}

} // namespace instance_client

} // namespace platform
