#include "highlight/HighlightColours.h"

namespace highlight {

HighlightColours standardHighlightColours() {
    return {0xFF0000, 0xFF0000, 0x008000, 0, 0, 0, 0};
}

HighlightColours& programHighlightColours() {
    static HighlightColours colours{};
    return colours;
}

QString colourTableText(const HighlightColours& colours) {
    QString table = QStringLiteral("{\\colortbl\\red0\\green0\\blue0;");
    for (const qint64 value : colours)
        table += QStringLiteral("\\red%1\\green%2\\blue%3;")
                     .arg(value & 255)
                     .arg((value & 65280) / 256)
                     .arg(value / 65536);
    return table + QLatin1Char('}');
}

} // namespace highlight
