#include "startup/Instance.h"

#include "mainwindow/InstanceHost.h"
#include "platform/InstanceChannel.h"
#include "platform/InstanceLock.h"
#include "platform/WindowActivation.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace startup {

namespace {

platform::InstanceLock& instanceLock() {
    static platform::InstanceLock lock;
    return lock;
}

std::unique_ptr<platform::InstanceServer>& markServer() {
    static std::unique_ptr<platform::InstanceServer> server;
    return server;
}

} // namespace

bool IsFirstInstance(const QString& mutexName) {
    return instanceLock().acquire(mutexName);
}

void ReleaseInstanceMutex() {
    instanceLock().release();
}

void MarkMainWindow(QWidget* window, std::function<void(const QByteArray&)> onCommand) {
    window->setProperty(kMainWindowMark, 1);
    QPointer<QWidget> guard(window);
    platform::InstanceServer::Handlers handlers;
    handlers.isVisible = [guard]() { return guard && guard->isVisible(); };
    handlers.restoreAndActivate = [guard]() {
        if (guard)
            platform::restoreAndActivate(guard);
    };
    handlers.command = [guard, onCommand](const QByteArray& payload) {
        if (guard && !payload.isEmpty())
            onCommand(payload);
    };
    markServer() = std::make_unique<platform::InstanceServer>(std::move(handlers));
    markServer()->listen(QLatin1String(kMainWindowMark));
}

bool IsMainWindow(const QWidget* window) {
    return window && window->property(kMainWindowMark).toInt() == 1;
}

void UnmarkMainWindow() {
    markServer().reset();
}

bool FindPreviousInstance(const QDeadlineTimer& deadline) {
    return platform::instance_client::waitForServer(QLatin1String(kMainWindowMark), deadline);
}

QByteArray CommandPayload(const QString& commandLine) {
    // The locale's code page plays the part of the ANSI code page here.
    return commandLine.isEmpty() ? QByteArray(1, '\0') : commandLine.toLocal8Bit();
}

QString CommandFromPayload(const QByteArray& payload) {
    return QString::fromLocal8Bit(payload);
}

bool ForwardToPreviousInstance(const QString& commandLine, const QDeadlineTimer& deadline) {
    const QString name = QLatin1String(kMainWindowMark);
    // A command goes over whatever the window's state, so only an empty
    // command line asks whether the window is visible.
    if (!commandLine.isEmpty() || platform::instance_client::isVisible(name, deadline) != 1)
        return platform::instance_client::sendCommand(name, CommandPayload(commandLine), deadline);
    return platform::instance_client::restoreAndActivate(name, deadline);
}

namespace {

class MarkedInstance : public InstanceHost {
public:
    void markMainWindow(QWidget& window,
                        std::function<void(const QString& command)> onCommand) override {
        MarkMainWindow(&window, [onCommand](const QByteArray& payload) {
            onCommand(CommandFromPayload(payload));
        });
    }
    void releaseInstance() override {
        UnmarkMainWindow();
        ReleaseInstanceMutex();
    }
};

} // namespace

InstanceHost& mainWindowInstance() {
    static MarkedInstance instance;
    return instance;
}

} // namespace startup
