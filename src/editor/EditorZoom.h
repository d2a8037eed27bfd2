#pragma once

#include <QFont>
#include <QObject>

namespace editor {

class RichTextBox;

// The box's text shown larger or smaller than its font, a point a step, by
// the zoom commands and by Ctrl with the mouse wheel; each window on its own.
// It is the view's only: the text keeps its font (what its RTF and prints
// carry), while what follows the view's font (line numbers, tab stops)
// follows the zoom.
class EditorZoom : public QObject {
public:
    explicit EditorZoom(RichTextBox& box);

    // The text's font; the zoom keeps its steps.
    void setBaseFont(const QFont& font);
    void zoomIn();
    void zoomOut();
    void reset();
    int steps() const { return zoomSteps; }

    static constexpr double smallest = 4;
    static constexpr double largest = 72;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zoomBy(int delta);
    void apply();

    RichTextBox& box;
    int zoomSteps = 0;
    int wheelTurned = 0; // eighths of a degree not yet a step
};

} // namespace editor
