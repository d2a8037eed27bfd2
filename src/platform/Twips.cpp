#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
double dpi(bool x) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    const double value = x ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return value > 0 ? value : 96.0;
}

int toPixels(double twips, double twipsPerPixel) {
    // Rounding a value beyond int gives no defined answer.
    const double pixels = std::clamp(twips / twipsPerPixel, double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max()));
    return int(std::lround(pixels));
}

} // namespace

double twipsPerPixelX() {
    return 1440.0 / dpi(true);
}
double twipsPerPixelY() {
    return 1440.0 / dpi(false);
}
int twipsToPixelsX(double twips) {
    return toPixels(twips, twipsPerPixelX());
}
int twipsToPixelsY(double twips) {
    return toPixels(twips, twipsPerPixelY());
}
double pixelsToTwipsX(int pixels) {
    return pixels * twipsPerPixelX();
}
double pixelsToTwipsY(int pixels) {
    return pixels * twipsPerPixelY();
}

} // namespace platform
