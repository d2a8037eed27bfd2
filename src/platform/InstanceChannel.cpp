#include "platform/InstanceChannel.h"

#include "platform/Paths.h"
#include "platform/RuntimeFolder.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

// One request per connection: a kind byte, a 32-bit length and the payload.
// The reply is one byte, sent after the request was handled.
namespace platform {

namespace {

constexpr char kVisible = 'V';
constexpr char kRestore = 'R';
constexpr char kCommand = 'C';

QString socketPath(const QString& name) {
    return joinPath(runtimeFolder(), name);
}

bool readExactly(QLocalSocket& socket, QByteArray* out, qint64 size, QElapsedTimer& clock,
                 int timeoutMs) {
    while (socket.bytesAvailable() < size) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return false;
    }
    *out = socket.read(size);
    return true;
}

// -1 on failure, else the reply byte.
int request(const QString& name, char kind, const QByteArray& payload, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(socketPath(name));
    if (!socket.waitForConnected(timeoutMs))
        return -1;
    QByteArray message;
    message.append(kind);
    const quint32 size = quint32(payload.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        message.append(char((size >> shift) & 0xFF));
    message.append(payload);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForBytesWritten(left))
            return -1;
    }
    QByteArray reply;
    if (!readExactly(socket, &reply, 1, clock, timeoutMs))
        return -1;
    return static_cast<unsigned char>(reply[0]);
}

} // namespace

InstanceServer::InstanceServer(Handlers h, QObject* parent)
    : QObject(parent), handlers(std::move(h)) {}

InstanceServer::~InstanceServer() {
    close();
}

bool InstanceServer::listen(const QString& name) {
    close();
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = socketPath(name);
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer]() {
            buffer->append(socket->readAll());
            if (buffer->size() < 5)
                return;
            quint32 size = 0;
            for (int i = 1; i <= 4; ++i)
                size = (size << 8) | static_cast<unsigned char>((*buffer)[i]);
            if (quint32(buffer->size() - 5) < size)
                return;
            const char kind = (*buffer)[0];
            const QByteArray payload = buffer->mid(5, int(size));
            buffer->clear();
            QPointer<QLocalSocket> guard(socket);
            char reply = 0;
            if (kind == kVisible)
                reply = handlers.isVisible && handlers.isVisible() ? 1 : 0;
            else if (kind == kRestore && handlers.restoreAndActivate)
                handlers.restoreAndActivate();
            else if (kind == kCommand && handlers.command)
                handlers.command(payload);
            if (guard) {
                guard->write(&reply, 1);
                guard->flush();
                guard->disconnectFromServer();
            }
        });
    }
}

namespace instance_client {

bool waitForServer(const QString& name, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(socketPath(name));
        if (socket.waitForConnected(qMax(1, timeoutMs - int(clock.elapsed())))) {
            socket.abort();
            return true;
        }
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(25);
    }
}

int isVisible(const QString& name, int timeoutMs) {
    return request(name, kVisible, {}, timeoutMs);
}

bool restoreAndActivate(const QString& name, int timeoutMs) {
    return request(name, kRestore, {}, timeoutMs) >= 0;
}

bool sendCommand(const QString& name, const QByteArray& payload, int timeoutMs) {
    return request(name, kCommand, payload, timeoutMs) >= 0;
}

} // namespace instance_client

} // namespace platform
