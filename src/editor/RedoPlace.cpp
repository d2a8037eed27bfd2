#include "editor/RedoPlace.h"

#include "editor/RichTextBox.h"

#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

namespace editor {

RedoPlace::RedoPlace(RichTextBox& b) : QObject(&b), box(b) {
    QTextDocument* document = box.document();
    // An edit adds or joins a step before the document reports the change,
    // and leaves nothing to redo; an undo or a redo adds none. A step joined
    // without a change (colouring that found the colours right) is reported
    // by no change: what it says holds until the next event.
    connect(document, &QTextDocument::undoCommandAdded, this, [this] {
        stepAdded = true;
        QMetaObject::invokeMethod(
            this, [this] { stepAdded = false; }, Qt::QueuedConnection);
    });
    connect(&box, &RichTextBox::textEdited, this, &RedoPlace::textEdited);
    // After the box's own report of the change (it is connected first):
    // colouring reports nothing to textEdited, and is no place.
    connect(document, &QTextDocument::contentsChange, this, [this] {
        stepAdded = false;
        knownCommands = box.document()->availableUndoSteps();
    });
}

void RedoPlace::textEdited(int position, int, int added) {
    const QTextDocument* document = box.document();
    const int commands = document->availableUndoSteps();
    if (stepAdded && document->availableRedoSteps() == 0) {
        if (commands < knownCommands) // the commands were let go of
            ends.clear();
        // A new change drops those that were undone.
        ends.erase(ends.upper_bound(commands), ends.end());
        ends[commands] = position + added;
    } else if (document->isUndoRedoEnabled() && commands > knownCommands) {
        // The document puts the caret at its own place and shows it once the
        // redo is over: the view goes back to where it is now, before that
        // is drawn, and follows the caret only as far as it must.
        auto last = ends.upper_bound(commands);
        if (last == ends.begin() || (--last)->first <= knownCommands)
            return;
        place = last->second;
        scrolled = {box.horizontalScrollBar()->value(), box.verticalScrollBar()->value()};
        QMetaObject::invokeMethod(this, &RedoPlace::moveToPlace, Qt::QueuedConnection);
    }
}

void RedoPlace::moveToPlace() {
    if (place < 0)
        return;
    box.horizontalScrollBar()->setValue(scrolled.x());
    box.verticalScrollBar()->setValue(scrolled.y());
    QTextCursor caret(box.document());
    caret.setPosition(std::min(place, box.document()->characterCount() - 1));
    place = -1;
    box.setTextCursor(caret);
}

} // namespace editor
