#pragma once

#include <memory>

class QPaintDevice;
class QTextDocument;

namespace editor {

class RichTextBox;

// What goes to paper: the box's selection, or its whole text when nothing is
// selected, in its colours and in the text's own font (a zoom is the view's
// only), with tab stops every tabWidth() blanks of that font as the printer
// sets it, so that the columns line up as on screen.
std::unique_ptr<QTextDocument> printCopy(const RichTextBox& box, QPaintDevice& printer);

} // namespace editor
