#pragma once

class QMdiArea;
class QWidget;

namespace documents {

// What the document commands need of the window around them.
class DocumentFrame {
public:
    virtual ~DocumentFrame() = default;
    // Where the document windows live.
    virtual QMdiArea& documentArea() = 0;
    // The owner of the file dialogs and message boxes.
    virtual QWidget& dialogParent() = 0;
    // A document was made, or its caret moved: the status line is out of date.
    virtual void documentSelectionChanged() = 0;
};

} // namespace documents
