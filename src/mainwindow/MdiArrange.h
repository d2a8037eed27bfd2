#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

// The frame's window arrangements that Qt's MDI area has no call for.
namespace mdi_arrange {

// One window above the other, each the full width.
QVector<QRect> tileHorizontal(const QSize& area, int count);
// Side by side, each the full height.
QVector<QRect> tileVertical(const QSize& area, int count);
// Each window a step below and to the right of the one before, as large as
// the area allows for them all but never under two thirds of it; a window
// that would reach past the area starts again at the top left.
QVector<QRect> cascade(const QSize& area, int count, int step);
// The window moved, and shrunk where it is larger, to lie inside the area.
QRect insideArea(const QRect& window, const QSize& area);
// Minimized windows in rows along the bottom edge, left to right.
QVector<QRect> lineUpIcons(const QSize& area, const QSize& iconSize, int count);

} // namespace mdi_arrange
