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

QVector<QRect> cascade(const QSize& area, int count, int step) {
    QVector<QRect> rects;
    if (count <= 0)
        return rects;
    step = qMax(1, step);
    const int spread = (count - 1) * step;
    const QSize size(qMax(area.width() * 2 / 3, area.width() - spread),
                     qMax(area.height() * 2 / 3, area.height() - spread));
    const int places =
        1 + qMax(0, qMin(area.width() - size.width(), area.height() - size.height()) / step);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % places) * step;
        rects.append(QRect(QPoint(offset, offset), size));
    }
    return rects;
}

QRect insideArea(const QRect& window, const QSize& area) {
    const QSize size = window.size().boundedTo(area);
    const int left = qBound(0, window.left(), area.width() - size.width());
    const int top = qBound(0, window.top(), area.height() - size.height());
    return QRect(QPoint(left, top), size);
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
