/*
 * Holds the tab width shared by the program and turns it into a distance.
 */
#include "editor/TabWidth.h"

#include <QFontMetricsF>
#include <algorithm>

namespace editor {

namespace {
int width = 4;
}

int tabWidth() {
    return width;
}

void setTabWidth(int characters) {
    // Zero or less becomes 1.
    width = std::max(1, characters);
}

double tabDistance(const QFontMetricsF& metrics) {
    return tabWidth() * metrics.horizontalAdvance(QLatin1Char(' '));
}

} // namespace editor
