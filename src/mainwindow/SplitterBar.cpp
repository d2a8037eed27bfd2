#include "mainwindow/SplitterBar.h"

#include <QMouseEvent>

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT MouseDown(event->globalPosition().toPoint());
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT MouseMove(event->globalPosition().toPoint());
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT MouseUp(event->globalPosition().toPoint());
}
