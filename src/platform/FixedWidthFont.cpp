#include "platform/FixedWidthFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace platform {

bool hasOneWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal blank = metrics.horizontalAdvance(QLatin1Char(' '));
    return blank > 0 && metrics.horizontalAdvance(QLatin1Char('i')) == blank &&
           metrics.horizontalAdvance(QLatin1Char('W')) == blank;
}

QFont fixedWidthFont(const QString& family, qreal pointSize) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    if (hasOneWidth(font))
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(pointSize);
    return fixed;
}

} // namespace platform
