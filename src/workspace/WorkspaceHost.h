#pragma once

#include <QString>

class QWidget;

namespace workspace {

// What the workspace commands and the file browser need of the program
// around them.
class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;
    // The owner of the file dialogs and message boxes.
    virtual QWidget& dialogParent() = 0;
    // Hands a file over to be opened on the status timer's next tick, with
    // the caret at caretPos when that is not 0.
    virtual void openLater(const QString& path, int caretPos = 0) = 0;
};

} // namespace workspace
