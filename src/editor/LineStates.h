#pragma once

#include "editor/LineColouring.h"

#include <QObject>
#include <vector>

class QTextDocument;

namespace editor {

class RichTextBox;

// The state each block of the editor's document began in when its line was
// last coloured, and which blocks the user has edited since: what it takes
// to colour an edit as a whole pass would, without colouring the rest.
class LineStates : public QObject {
public:
    explicit LineStates(RichTextBox& box);

    // kUnknownState for a block made since its line was coloured.
    LineState at(int block) const;
    void set(int block, LineState state);
    // Takes the states of every block (a whole pass has them at hand);
    // ignored when the document has another number of blocks.
    void learn(std::vector<LineState> perBlock);
    // Every block's state, as learn takes them.
    std::vector<LineState> all() const;
    void forgetAll();

    // The blocks edited since the last take, first and last (-1 when none).
    int firstEdited() const { return first; }
    int lastEdited() const { return last; }
    void markEdited(int fromBlock, int toBlock);
    void clearEdited() { first = last = -1; }
    // The document position of the last edit.
    int lastEditPosition() const { return editPosition; }

private:
    void edited(int position, int removed, int added);
    void keepInStep();

    QTextDocument* document;
    std::vector<LineState> states;
    int first = -1, last = -1;
    int editPosition = 0;
};

} // namespace editor
