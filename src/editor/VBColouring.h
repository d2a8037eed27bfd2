#pragma once

#include "editor/CColouring.h"

namespace editor {

// The tokenizer of VB and VBScript on the hidden box: strings, comments
// from "'" or a REM word to the end of the line, and words in the lists, in
// any letter case, with the list's spelling. With the header skip, a form
// file's design section (its outermost Begin ... End block) stays as it is.
void colorizeWordsVB(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                     const EngineColours& colours, bool skipFormHeader, ScanProgress& progress,
                     const CancelRequested& cancelRequested);

// The 1-based position after the last "End" of a form file's header: the
// text has a line starting "Begin VB." and the Begin and End words
// (anywhere, exact case) balance there. 1 for any other text, and for a
// header whose End words run out first.
qint64 afterFormHeader(const QString& text);

} // namespace editor
