/*
 * Turns vertical drags on a thin strip into a fixed height for the pane. A left press records the
 * pointer's y and the pane's height, moves apply the difference through setPaneHeight, and the
 * release reports the height reached.
 */
#include "mainwindow/PaneEdge.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

const int edgeHeight = 5;
const int minimumPaneHeight = 40;
// What the pane leaves of the window above it at most.
const int roomAbove = 120;

} // namespace

PaneEdge::PaneEdge(QWidget& pane, QWidget* parent) : QWidget(parent), pane(pane) {
    setFixedHeight(edgeHeight);
    setCursor(Qt::SizeVerCursor);
    pane.installEventFilter(this);
}

void PaneEdge::setPaneHeight(int pixels) {
    const QWidget* window = pane.window();
    // A window 600 high allows 480. The max keeps the upper bound from falling below the lower
    // one, which std::clamp requires.
    const int most = std::max(minimumPaneHeight, window->height() - roomAbove);
    pane.setFixedHeight(std::clamp(pixels, minimumPaneHeight, most));
}

bool PaneEdge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &pane && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        setVisible(event->type() == QEvent::Show);
    return QWidget::eventFilter(watched, event);
}

void PaneEdge::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Global, because the edge itself can move while the pane is resized.
    dragStartY = event->globalPosition().toPoint().y();
    dragStartHeight = pane.height();
}

void PaneEdge::mouseMoveEvent(QMouseEvent* event) {
    if (dragStartHeight < 0)
        return QWidget::mouseMoveEvent(event);
    // Pressed at y 500 with height 150, a pointer at 460 gives 190.
    setPaneHeight(dragStartHeight + dragStartY - event->globalPosition().toPoint().y());
}

void PaneEdge::mouseReleaseEvent(QMouseEvent* event) {
    if (dragStartHeight < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Must come before the reset below, after which a move no longer counts as a drag.
    mouseMoveEvent(event);
    dragStartHeight = -1;
    if (heightChosen)
        heightChosen(pane.height());
}
