#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the main window needs of the single-instance machinery around it.
class InstanceHost {
public:
    virtual ~InstanceHost() = default;
    // Later starts find the window from now on and hand their command lines
    // to onCommand.
    virtual void markMainWindow(QWidget& window,
                                std::function<void(const QString& command)> onCommand) = 0;
    // The window is closing: later starts no longer find it, and the next one
    // becomes the first instance.
    virtual void releaseInstance() = 0;
};
