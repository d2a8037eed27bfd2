#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

namespace editor {

class RichTextBox;

// The line numbers in a strip left of the text, drawn for the lines in view
// only, the caret's line's number marked. The strip follows the text as it
// scrolls and the box's font (a zoom); its width fits the last line's number.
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

private:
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
};

} // namespace editor
