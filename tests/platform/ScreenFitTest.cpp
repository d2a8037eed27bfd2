#include "platform/ScreenFit.h"

#include <gtest/gtest.h>

TEST(ScreenFit, APlacementTheScreensDoNotHoldWholeIsBroughtOntoOne) {
    const QRect screen(0, 0, 800, 600);
    const QList<QRect> twoScreens = {screen, QRect(800, 0, 1024, 768)};
    const QRect belowTaskBar(0, 30, 800, 570);
    struct Case {
        const char* what;
        QRectF wanted;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"inside", {66.7, 66.7, 433.3, 433.3}, {screen}, {67, 67, 433, 433}},
        {"partly outside", {120, 90, 800, 600}, {screen}, {0, 0, 800, 600}},
        {"bottom edge outside", {100, 100, 600, 550}, {screen}, {100, 50, 600, 550}},
        {"left edge outside", {-100, 10, 400, 300}, {screen}, {0, 10, 400, 300}},
        {"larger than the screen", {50, 50, 900, 700}, {screen}, {0, 0, 800, 600}},
        {"no size", {10, 10, -5, 0}, {screen}, {10, 10, -5, 0}},
        {"far too wide", {67, 67, 2e7, 433}, {screen}, {0, 67, 800, 433}},
        {"far too large everywhere", {-3e37, 3e37, 3e37, 3e37}, {screen}, screen},
        {"far to the left", {-1e6, 50, 400, 300}, {screen}, {0, 50, 400, 300}},
        {"far below and right", {5e6, 5e6, 400, 300}, {screen}, {400, 300, 400, 300}},
        {"above the available area", {10, -5000, 400, 300}, {belowTaskBar}, {10, 30, 400, 300}},
        {"across two screens", {600, 100, 1000, 400}, twoScreens, {600, 100, 1000, 400}},
        {"off every screen goes to the first",
         {100, 5000, 300, 200},
         twoScreens,
         {100, 400, 300, 200}},
        {"too wide on the second screen", {900, 100, 1e9, 200}, twoScreens, {800, 100, 1024, 200}},
        {"no screens", {1e9, -1e9, 1e9, 100}, {}, {16777215, -16777215, 16777215, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::fitOnScreens(c.wanted, c.screens), c.placed) << c.what;
}
