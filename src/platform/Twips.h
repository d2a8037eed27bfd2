#pragma once

// 1440 twips per inch; twips per pixel = 1440 / the screen's logical DPI.
namespace platform {

double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);

} // namespace platform
