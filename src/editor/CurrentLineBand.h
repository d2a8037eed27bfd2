#pragma once

#include <QColor>
#include <QObject>

namespace editor {

class RichTextBox;

// A light band behind the caret's line, one mark of the box's layers: the
// document and so its print know nothing of it. It moves with the caret
// when the view is next drawn.
class CurrentLineBand : public QObject {
public:
    explicit CurrentLineBand(RichTextBox& box);

    void setColour(const QColor& colour);
    void setShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    RichTextBox& box;
    QColor colour = QColor(0xFF, 0xFB, 0xDC);
    bool isShown = true;
    bool stale = true;
    // Where the band is: the block and its row.
    int bandBlock = -1;
    int bandRow = -1;
};

} // namespace editor
