#pragma once

#include <QFrame>

// The bar control itself: reports its mouse events in screen coordinates to
// the host, which drives the splitter with them.
class SplitterBar : public QFrame {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr) : QFrame(parent) {}

Q_SIGNALS:
    void MouseDown(const QPoint& globalPos);
    void MouseMove(const QPoint& globalPos);
    void MouseUp(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
