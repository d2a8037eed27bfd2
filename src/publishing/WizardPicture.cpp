#include "publishing/WizardPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace publishing {

QPixmap wizardPicture() {
    constexpr int kWidth = 140;
    constexpr int kHeight = 280;
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(20, 40, 110));
    sky.setColorAt(1, QColor(120, 20, 20));
    p.fillRect(pixmap.rect(), sky);

    // The globe, with its meridians and parallels.
    const QRectF globe(20, 150, 100, 100);
    p.setPen(QPen(QColor(230, 240, 255), 2));
    p.setBrush(QColor(40, 110, 190));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 225, 255), 1.2));
    for (const double w : {0.0, 0.45, 0.8})
        p.drawEllipse(QRectF(globe.center().x() - globe.width() * w / 2, globe.top(),
                             globe.width() * w, globe.height()));
    for (const double y : {0.25, 0.5, 0.75}) {
        const double half = globe.width() / 2 * std::sqrt(1 - (2 * y - 1) * (2 * y - 1));
        const double at = globe.top() + globe.height() * y;
        p.drawLine(QPointF(globe.center().x() - half, at), QPointF(globe.center().x() + half, at));
    }

    // The parcel going up, with its trail.
    p.setPen(QPen(QColor(250, 200, 80), 3, Qt::DashLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 140), QPointF(70, 80));
    QPainterPath arrow;
    arrow.moveTo(70, 20);
    arrow.lineTo(95, 50);
    arrow.lineTo(45, 50);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 80));
    p.drawPath(arrow);
    p.setBrush(QColor(200, 140, 60));
    p.drawRect(QRectF(55, 50, 30, 26));
    return pixmap;
}

} // namespace publishing
