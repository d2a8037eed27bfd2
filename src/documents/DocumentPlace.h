#pragma once

class frmDocument;

namespace editor {
class RichTextBox;
}

// Where a jump to a place in a document lands (a build message, a structure,
// a Find in Files hit, Go to Line): the window active, the caret at the place,
// its line shown about a third down the view, and the keyboard in the editor.
// On a text still going in, the caret goes there once it is all in.
namespace documents {

// At the start of the line (from 1; the last line when there are fewer).
void showLine(frmDocument& document, int line);
// At a character position (CR LF counting, clamped to the text).
void showPosition(frmDocument& document, int position);

// True while the caret goes to a place asked for before the text was all in:
// that move belongs to the jump made then, not to what happened since.
bool placingAfterLoad();

// Scrolls the view so that the line holding the position is about a third
// down from the top, as far as the text allows.
void scrollLineToAThird(editor::RichTextBox& box, int position);

} // namespace documents
