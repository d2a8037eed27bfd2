#include "mainwindow/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace icons {

namespace {

constexpr int kSize = 32; // drawn large, scaled down by the icon engine

QPixmap canvas() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
    QPainterPath path;
    const double fold = r.width() * 0.3;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void lines(QPainter& p, const QRectF& r, int count) {
    p.setPen(QPen(QColor(90, 110, 160), 1.5));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + (i + 1) * r.height() / (count + 1);
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void folder(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(130, 95, 20), 1.5));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 4);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 4);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + 8);
    path.lineTo(r.right(), r.top() + 8);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

QPixmap draw(int index) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: { // Cut: scissors
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(QPointF(10, 4), QPointF(20, 22));
        p.drawLine(QPointF(22, 4), QPointF(12, 22));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(180, 30, 30), 2.5));
        p.drawEllipse(QPointF(10, 25), 4.5, 4.5);
        p.drawEllipse(QPointF(22, 25), 4.5, 4.5);
        break;
    }
    case 1: // Copy: two pages
        page(p, QRectF(3, 3, 17, 21));
        page(p, QRectF(12, 9, 17, 21));
        lines(p, QRectF(12, 13, 17, 15), 3);
        break;
    case 2: // Paste: clipboard with a page
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(10, 2, 8, 5));
        page(p, QRectF(13, 11, 16, 19));
        break;
    case 6: // New: a blank page
        page(p, QRectF(6, 3, 20, 26));
        break;
    case 7: // Open: a folder
        folder(p, QRectF(3, 6, 26, 20));
        break;
    case 8: // Save: a disk
        p.setPen(QPen(QColor(30, 40, 80), 1.5));
        p.setBrush(QColor(70, 90, 160));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(9, 19, 14, 8));
        break;
    case 10: { // Properties: a gear-like wheel
        p.setPen(QPen(QColor(60, 60, 60), 3));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, 8), QPointF(0, 13));
            p.restore();
        }
        p.setBrush(QColor(150, 150, 150));
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawEllipse(QPointF(16, 16), 8.5, 8.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        break;
    }
    case 12: // Find: a magnifier
        p.setPen(QPen(QColor(60, 60, 60), 2.5));
        p.setBrush(QColor(200, 225, 255));
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.setPen(QPen(QColor(60, 60, 60), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    case 14: // Print: a printer
        page(p, QRectF(9, 2, 14, 12));
        p.setPen(QPen(QColor(50, 50, 50), 1.5));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 20, 14, 9));
        break;
    case 15: { // Stop: a red octagon
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            const double angle = (22.5 + 45 * i) * 3.14159265358979 / 180;
            octagon << QPointF(16 + 13 * std::cos(angle), 16 + 13 * std::sin(angle));
        }
        p.setPen(QPen(QColor(120, 20, 20), 1.5));
        p.setBrush(QColor(210, 40, 40));
        p.drawPolygon(octagon);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(9, 14, 14, 4));
        break;
    }
    default:
        page(p, QRectF(6, 3, 20, 26));
        lines(p, QRectF(6, 8, 20, 20), 4);
        break;
    }
    return pixmap;
}

} // namespace

QIcon toolbarImage(int index) {
    return QIcon(draw(index));
}

QIcon tabImage(int index) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0:
        folder(p, QRectF(2, 5, 18, 14));
        page(p, QRectF(14, 12, 15, 18));
        break;
    case 1:
        p.setPen(QPen(QColor(30, 60, 140), 2));
        p.setBrush(QColor(200, 215, 245));
        p.drawRect(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(4, 12), QPointF(28, 12));
        p.drawLine(QPointF(4, 20), QPointF(28, 20));
        break;
    default:
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(QRectF(3, 9, 26, 14), 3, 3);
        p.setBrush(QColor(60, 200, 60));
        p.drawEllipse(QPointF(24, 16), 2, 2);
        break;
    }
    return QIcon(pixmap);
}

QIcon treeImage(int index) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 1) {
        folder(p, QRectF(3, 6, 26, 20));
    } else {
        page(p, QRectF(6, 3, 20, 26));
        lines(p, QRectF(6, 8, 20, 20), 4);
    }
    return QIcon(pixmap);
}

QPixmap logo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, size, size);
    shade.setColorAt(0, QColor(120, 20, 20));
    shade.setColorAt(1, QColor(40, 10, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    p.setFont(font);
    p.setPen(QColor(250, 200, 80));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("T"));
    return pixmap;
}

QIcon programIcon() {
    return QIcon(logo(64));
}

} // namespace icons
