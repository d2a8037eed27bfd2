#include "platform/WindowActivation.h"

#include <QWidget>

namespace platform {

void restoreAndActivate(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace platform
