#include "editor/EditorZoom.h"

#include "editor/RichTextBox.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace editor {

EditorZoom::EditorZoom(RichTextBox& b) : QObject(&b), box(b) {
    box.viewport()->installEventFilter(this);
    box.installEventFilter(this); // what the line numbers pass on
}

void EditorZoom::setBaseFont(const QFont& font) {
    if (font != box.boxFont())
        box.setBoxFont(font);
    apply();
}

void EditorZoom::zoomIn() {
    zoomBy(1);
}

void EditorZoom::zoomOut() {
    zoomBy(-1);
}

void EditorZoom::reset() {
    zoomSteps = 0;
    apply();
}

void EditorZoom::zoomBy(int delta) {
    // Steps past the sizes allowed would only have to be undone.
    const double size = box.boxFont().pointSizeF() + zoomSteps + delta;
    if (size < smallest || size > largest)
        return;
    zoomSteps += delta;
    apply();
}

void EditorZoom::apply() {
    QFont shown = box.boxFont();
    shown.setPointSizeF(std::clamp(shown.pointSizeF() + zoomSteps, smallest, largest));
    if (shown != box.font())
        box.setFont(shown); // the view's alone
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the box calls no one while it is being destroyed.
    if (event->type() != QEvent::Wheel || (watched != box.viewport() && watched != &box))
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    wheelTurned += wheel->angleDelta().y();
    for (; wheelTurned >= 120; wheelTurned -= 120)
        zoomIn();
    for (; wheelTurned <= -120; wheelTurned += 120)
        zoomOut();
    wheel->accept();
    return true;
}

} // namespace editor
