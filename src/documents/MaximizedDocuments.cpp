#include "documents/MaximizedDocuments.h"

#include "documents/frmDocument.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace documents {

MaximizedDocuments::MaximizedDocuments(QMdiArea& area, QObject* parent)
    : QObject(parent), area(area) {
    // The area would maximize whatever window comes next, dialogs too.
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    connect(&area, &QMdiArea::subWindowActivated, this, &MaximizedDocuments::activated);
}

void MaximizedDocuments::follow(QMdiSubWindow& document) {
    // The state the window is in: a change reported late (from inside an
    // activation) may name an older one.
    connect(&document, &QMdiSubWindow::windowStateChanged, this, [this, &document] {
        if (document.isMaximized())
            maximized = true;
        else if (!document.isMinimized() && area.activeSubWindow() == &document)
            maximized = false; // the user restored the document in front
    });
}

void MaximizedDocuments::setDocumentsMaximized(bool on) {
    maximized = on;
    if (on)
        activated(area.activeSubWindow());
}

void MaximizedDocuments::activated(QMdiSubWindow* window) {
    if (maximized && qobject_cast<frmDocument*>(window) && !window->isMaximized() &&
        !window->isMinimized())
        window->showMaximized();
}

} // namespace documents
