#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double overlap(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.isEmpty() ? 0.0 : common.width() * common.height();
}

// Where the window would leave no room inside [low, low + room), it starts at
// low; otherwise it is kept within.
double clampInto(double at, double size, double low, double room) {
    return std::max(low, std::min(at, low + room - size));
}

} // namespace

QRect fitOnScreens(const QRectF& wanted, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        // Nothing to fit into: the placement stands, within the window
        // system's limits.
        static constexpr double kLimit = 16777215;
        const auto bounded = [](double v) {
            return int(std::lround(std::clamp(v, -kLimit, kLimit)));
        };
        return QRect(bounded(wanted.x()), bounded(wanted.y()), bounded(wanted.width()),
                     bounded(wanted.height()));
    }
    QRectF all;
    for (const QRect& area : screens)
        all = all.united(QRectF(area));

    double x = wanted.x(), y = wanted.y();
    double width = std::min(wanted.width(), all.width());
    double height = std::min(wanted.height(), all.height());
    // A window of no size still has a place to meet a screen at.
    const QRectF spot(x, y, std::max(width, 1.0), std::max(height, 1.0));
    QRect target = screens.first();
    double best = 0;
    double covered = 0; // screens do not overlap one another
    for (const QRect& area : screens) {
        const double common = overlap(spot, QRectF(area));
        covered += common;
        if (common > best) {
            best = common;
            target = area;
        }
    }
    const bool whole = width == wanted.width() && height == wanted.height() &&
                       covered >= spot.width() * spot.height() * (1 - 1e-9);
    if (!whole) {
        width = std::min(width, double(target.width()));
        height = std::min(height, double(target.height()));
        x = clampInto(x, width, target.x(), target.width());
        y = clampInto(y, height, target.y(), target.height());
    }
    return QRect(int(std::lround(x)), int(std::lround(y)), int(std::lround(width)),
                 int(std::lround(height)));
}

QList<QRect> availableScreenAreas() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    return areas;
}

void fitFrameOnScreens(QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect fitted = fitOnScreens(QRectF(frame), availableScreenAreas());
    if (fitted == frame)
        return;
    const QRect inner = window.geometry();
    window.setGeometry(fitted.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                       inner.right() - frame.right(),
                                       inner.bottom() - frame.bottom()));
}

} // namespace platform
