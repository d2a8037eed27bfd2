#pragma once

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QVector>
#include <QWidget>

namespace editor {

class RichTextBox;

// The line numbers in a strip left of the text, drawn for the lines in view
// only, the caret's line's number marked. The strip follows the text as it
// scrolls and the box's font (a zoom); its width fits the last line's number.
// A click on a number selects its line with the break, a drag over the strip
// whole lines from there, and Shift+click whole lines from the caret's.
class LineNumberGutter : public QWidget {
public:
    explicit LineNumberGutter(RichTextBox& box);

    void setColours(const QColor& background, const QColor& number, const QColor& current);
    // Shown or not; hidden, it leaves the text its room.
    void setShown(bool shown);
    bool shown() const { return isShown; }
    // The width the numbers need.
    int neededWidth() const;

    // The numbers drawn over a height of the strip: each line's number (from
    // 1) and the top of its row, and whether it is the caret's line.
    struct Number {
        int line;
        int top;
        bool caretLine;
    };
    QVector<Number> numbersIn(int top, int bottom) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The first block of the line at a height of the strip; past its top or
    // bottom, the line beyond the view's, so that a drag there scrolls on.
    QTextBlock lineAt(int y) const;
    // Whole lines from the anchor's line to the line of `to`, the caret at
    // the end away from the anchor.
    void selectLines(const QTextBlock& to);
    void fitWidth();
    void place();
    void follow(const QRect& rect, int dy);
    void caretMoved();
    int caretLine() const;

    RichTextBox& box;
    QColor background = QColor(0xF0, 0xF0, 0xF0);
    QColor number = QColor(0x6E, 0x6E, 0x6E);
    QColor current = Qt::black;
    bool isShown = true;
    int markedLine = -1;
    // At the start of the line a selection by lines grows from, and the
    // selection made last; both follow edits.
    QTextCursor anchorLine;
    QTextCursor made;
    bool selecting = false;
};

} // namespace editor
