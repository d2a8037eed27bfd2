#pragma once

#include "documents/DocumentFrame.h"

#include <QMdiArea>
#include <QWidget>

namespace bench_support {

// A shown window with an MDI area for the document windows, sized like a
// user's.
class BenchFrame : public documents::DocumentFrame {
public:
    BenchFrame() {
        window.resize(1000, 800);
        area.resize(1000, 800);
        window.show();
    }
    QMdiArea& documentArea() override { return area; }
    QWidget& dialogParent() override { return window; }
    void documentSelectionChanged() override {}
    QWidget window;
    QMdiArea area{&window};
};

} // namespace bench_support
