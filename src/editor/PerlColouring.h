#pragma once

#include "editor/CColouring.h"

namespace editor {

// The tokenizer of Perl on the hidden box: strings with backslash escapes,
// here-documents up to the next "eof" in any letter case, "#" comments to
// the end of the line, and words in the lists, in their exact letter case
// (Perl has case; no letter of the text changes).
void colorizeWordsPerl(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                       const EngineColours& colours, ScanProgress& progress,
                       const CancelRequested& cancelRequested);

} // namespace editor
