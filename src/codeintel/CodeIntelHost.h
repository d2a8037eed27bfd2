#pragma once

class QMdiArea;
class QString;
class QWidget;

namespace documents {
class DocumentHost;
}

namespace codeintel {

// What code intelligence needs of the window around it.
class CodeIntelHost {
public:
    enum class Pane { Symbols, Problems, References };

    virtual ~CodeIntelHost() = default;
    virtual documents::DocumentHost& documentHost() = 0;
    // Where the document windows live, to follow the active one.
    virtual QMdiArea& documentArea() = 0;
    // The status line's say on code intelligence; empty clears it.
    virtual void showCodeStatus(const QString& text) = 0;
    // Brings a pane into view (after Find References, say).
    virtual void showPane(Pane pane) = 0;
    virtual QWidget& dialogParent() = 0;
};

} // namespace codeintel
