#include "mainwindow/cSplitDDC.h"

#include <QFrame>
#include <QRubberBand>
#include <QWidget>
#include <stdexcept>

namespace {

// Screen rectangles here are inclusive of left/top and exclusive of
// right/bottom, as the platform's are.
QRect fromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
int rightEdge(const QRect& r) {
    return r.left() + r.width();
}
int bottomEdge(const QRect& r) {
    return r.top() + r.height();
}

} // namespace

cSplitDDC::cSplitDDC() = default;

cSplitDDC::~cSplitDDC() {
    delete band;
}

void cSplitDDC::setSplitObject(QWidget* oThis) {
    splitObject = oThis;
    if (auto* frame = qobject_cast<QFrame*>(oThis))
        frame->setFrameShape(QFrame::NoFrame);
    applyCursorShape();
}

void cSplitDDC::applyCursorShape() {
    if (splitObject)
        splitObject->setCursor(orientation == Horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

int cSplitDDC::Border(int eBorderType) const {
    if (eBorderType < 1 || eBorderType > 4)
        throw std::out_of_range("Subscript out of range");
    return borders[eBorderType - 1];
}

void cSplitDDC::setBorder(int eBorderType, int lSize) {
    if (eBorderType < 1 || eBorderType > 4)
        throw std::out_of_range("Subscript out of range");
    borders[eBorderType - 1] = lSize;
}

void cSplitDDC::setOrientation(int eOrientation) {
    orientation = eOrientation;
    if (!splitObject)
        return;
    applyCursorShape();
    if (orientation == Horizontal) {
        borders[0] = borders[2] = 0;
        borders[1] = borders[3] = 64;
    } else {
        borders[0] = borders[2] = 64;
        borders[1] = borders[3] = 0;
    }
}

namespace {
// The bar's two edges across its axis: centred on the cursor inside
// [lo, hi), pinned to the nearer limit outside it.
QPair<int, int> barEdges(int lo, int hi, int p) {
    if (p >= lo && p < hi)
        return {p - 2, p + 2};
    const int pinned = p < lo ? lo : hi;
    return {pinned - 2, pinned + 3};
}
} // namespace

QRect cSplitDDC::barRectangle(const QRect& limit, const int b[4], int orient, const QPoint& p) {
    const int limitRight = rightEdge(limit);
    const int limitBottom = bottomEdge(limit);
    if (orient == Horizontal) {
        const auto [top, bottom] = barEdges(limit.top() + b[1], limitBottom - b[3], p.y());
        return fromEdges(limit.left() + b[0], top, limitRight - b[2], bottom);
    }
    const auto [left, right] = barEdges(limit.left() + b[0], limitRight - b[2], p.x());
    return fromEdges(left, limit.top() + b[1], right, limitBottom - b[3]);
}

QPoint cSplitDDC::clampCursor(const QRect& limit, const int b[4], const QPoint& p) {
    const int x = qBound(limit.left() + b[0], p.x(), rightEdge(limit) - b[2]);
    const int y = qBound(limit.top() + b[1], p.y(), bottomEdge(limit) - b[3]);
    return QPoint(x, y);
}

void cSplitDDC::SplitterMouseDown(QWidget* hostWindow, const QRect& limit, const QPoint& cursor) {
    host = hostWindow;
    limitRect = limit;
    isDragging = true;
    drawn = QRect();
    SplitterFormMouseMove(cursor);
}

void cSplitDDC::showBar(const QRect& screenRect) {
    if (!host)
        return;
    if (!band)
        band = new QRubberBand(QRubberBand::Line, host);
    band->setGeometry(QRect(host->mapFromGlobal(screenRect.topLeft()), screenRect.size()));
    band->show();
    band->raise();
}

void cSplitDDC::SplitterFormMouseMove(const QPoint& cursor) {
    if (!isDragging)
        return;
    drawn = barRectangle(limitRect, borders, orientation, cursor);
    showBar(drawn);
}

bool cSplitDDC::SplitterFormMouseUp(const QPoint& cursor) {
    if (!isDragging)
        return false;
    isDragging = false;
    if (band)
        band->hide();
    drawn = QRect();
    if (!splitObject || !host)
        return false;
    const QPoint p = clampCursor(limitRect, borders, cursor);
    // The bar lands with its middle under the cursor, in its parent's
    // coordinates.
    QWidget* parent = splitObject->parentWidget();
    const QPoint inParent = parent ? parent->mapFromGlobal(p) : p;
    if (orientation == Horizontal)
        splitObject->move(splitObject->x(), inParent.y() - 2);
    else
        splitObject->move(inParent.x() - 2, splitObject->y());
    return true;
}
