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
// Minimized windows in rows along the bottom edge, left to right.
QVector<QRect> lineUpIcons(const QSize& area, const QSize& iconSize, int count);

} // namespace mdi_arrange
