#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QRubberBand;

// Turns a thin control into a splitter bar. While the button is held a rubber
// band shows where the bar will land; only the release moves the bar, and the
// host re-lays out its panes when told that it moved.
class cSplitDDC {
public:
    enum { Vertical = 1, Horizontal = 2 };

    cSplitDDC();
    ~cSplitDDC();

    QWidget* SplitObject() const { return splitObject; }
    void setSplitObject(QWidget* oThis);
    // Borders 1 left, 2 top, 3 right, 4 bottom, in pixels; any other index
    // throws std::out_of_range.
    int Border(int eBorderType) const;
    void setBorder(int eBorderType, int lSize);
    int Orientation() const { return orientation; }
    void setOrientation(int eOrientation);

    // limit is the host's area in screen pixels that the bar stays within.
    void SplitterMouseDown(QWidget* host, const QRect& limit, const QPoint& cursor);
    void SplitterFormMouseMove(const QPoint& cursor);
    // True when a drag ended and the split object was moved.
    bool SplitterFormMouseUp(const QPoint& cursor);

    bool dragging() const { return isDragging; }
    // The bar shown during the drag, in screen pixels; empty when none.
    QRect drawnRectangle() const { return drawn; }

    // The bar for a cursor position within the limit rectangle.
    static QRect barRectangle(const QRect& limit, const int borders[4], int orientation,
                              const QPoint& cursor);
    // The cursor held inside the limit rectangle less the borders.
    static QPoint clampCursor(const QRect& limit, const int borders[4], const QPoint& cursor);

private:
    void applyCursorShape();
    void showBar(const QRect& screenRect);

    QPointer<QWidget> splitObject;
    QPointer<QWidget> host;
    QRubberBand* band = nullptr;
    int orientation = Vertical;
    int borders[4] = {64, 0, 64, 0};
    bool isDragging = false;
    QRect limitRect;
    QRect drawn;
};
