#pragma once

#include <QWidget>
#include <functional>

// The top edge of the output pane: dragging it up or down makes the pane
// taller or shorter. It shows and hides with the pane.
class PaneEdge : public QWidget {
public:
    PaneEdge(QWidget& pane, QWidget* parent);

    // The pane's height, kept between a few lines and most of the window.
    void setPaneHeight(int pixels);
    // Told the new height in pixels when a drag ends.
    std::function<void(int pixels)> heightChosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget& pane;
    int dragStartY = 0;
    int dragStartHeight = -1; // -1 while no drag
};
