#include "mainwindow/MdiArrange.h"

namespace mdi_arrange {

namespace {
// Splits length into count parts; the last takes the remainder.
QVector<QPair<int, int>> split(int length, int count) {
    QVector<QPair<int, int>> parts;
    const int step = count > 0 ? length / count : 0;
    for (int i = 0; i < count; ++i)
        parts.append({i * step, i == count - 1 ? length - i * step : step});
    return parts;
}
} // namespace

QVector<QRect> tileHorizontal(const QSize& area, int count) {
    QVector<QRect> rects;
    for (const auto& [top, height] : split(area.height(), count))
        rects.append(QRect(0, top, area.width(), height));
    return rects;
}

QVector<QRect> tileVertical(const QSize& area, int count) {
    QVector<QRect> rects;
    for (const auto& [left, width] : split(area.width(), count))
        rects.append(QRect(left, 0, width, area.height()));
    return rects;
}

QVector<QRect> lineUpIcons(const QSize& area, const QSize& iconSize, int count) {
    QVector<QRect> rects;
    const int perRow = qMax(1, area.width() / qMax(1, iconSize.width()));
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        rects.append(QRect(column * iconSize.width(), area.height() - (row + 1) * iconSize.height(),
                           iconSize.width(), iconSize.height()));
    }
    return rects;
}

} // namespace mdi_arrange
