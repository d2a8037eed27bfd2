#pragma once

#include <QObject>
#include <QPoint>
#include <map>

namespace editor {

class RichTextBox;

// Where a redo leaves the caret: after the text the redone step changed,
// however far the colouring that joined the step reaches (the document would
// put it at the end of whatever the step changed last, colours included).
// An undo needs no help: every step of the box begins at the caret, and an
// undo goes back there.
class RedoPlace : public QObject {
public:
    explicit RedoPlace(RichTextBox& box);

private:
    void textEdited(int position, int removed, int added);
    void moveToPlace();

    RichTextBox& box;
    // The document position after each change of the text, by the number of
    // undo commands once it was made (a step of the user may hold several
    // changes and the colouring's commands after them).
    std::map<int, int> ends;
    int knownCommands = 0;
    bool stepAdded = false;
    int place = -1;  // where the redo under way leaves the caret
    QPoint scrolled; // the view before it
};

} // namespace editor
