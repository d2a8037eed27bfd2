#pragma once

#include <QList>
#include <QRect>
#include <QRectF>

class QWidget;

namespace platform {

// A window placement in pixels brought onto the screens' available areas
// (the primary screen's first). A placement that the areas hold whole, on
// one screen or across several, is kept as it is. Any other (one stored on a
// larger screen, or at a smaller scale) is moved inside the area it overlaps
// most (else the first) and shrunk to that area where it is larger, so that
// all of the window, its status bar too, can be seen.
QRect fitOnScreens(const QRectF& wanted, const QList<QRect>& screens);

// The available areas of the screens, the primary screen's first.
QList<QRect> availableScreenAreas();

// A shown window whose frame (title bar and borders, known only once it is
// shown) the screens do not hold whole, brought onto them as fitOnScreens
// does.
void fitFrameOnScreens(QWidget& window);

} // namespace platform
