#pragma once

#include <QList>
#include <QRect>
#include <QRectF>

namespace platform {

// A window placement in pixels brought onto the screens' available areas
// (the primary screen's first). A placement that meets an area and is no
// larger than all of them together is kept as it is, partly outside or not.
// One that is larger, or lies outside every area, is moved inside the area it
// overlaps most (else the first) and shrunk to that area where it is larger.
QRect fitOnScreens(const QRectF& wanted, const QList<QRect>& screens);

// The available areas of the screens, the primary screen's first.
QList<QRect> availableScreenAreas();

} // namespace platform
