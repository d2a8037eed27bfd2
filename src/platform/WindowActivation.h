#pragma once

class QWidget;

namespace platform {

// Brings a top-level window back from the task bar and to the front.
void restoreAndActivate(QWidget* window);

} // namespace platform
