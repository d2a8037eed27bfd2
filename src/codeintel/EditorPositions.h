#pragma once

#include "codeintel/LspTypes.h"

namespace editor {
class RichTextBox;
}

// Places in an editor's text (character positions with CR LF breaks) and
// the protocol's lines and columns.
namespace codeintel {

TextPosition textPositionAt(const editor::RichTextBox& box, int position);
// Clamped into the text: a line past the end is the end, a column past the
// line's end is that end.
int characterPosition(const editor::RichTextBox& box, TextPosition at);
// The same as a position of the box's QTextDocument.
int documentPosition(const editor::RichTextBox& box, TextPosition at);

// The path by which a file is known here and to the server alike.
QString canonicalPath(const QString& path);

} // namespace codeintel
