#pragma once

#include "editor/KeywordList.h"
#include "editor/ScratchBox.h"

#include <functional>

namespace editor {

struct EngineColours {
    qint64 comment = 0x8000;
    qint64 keyword = 0x7F0000;
    qint64 text = 0;
};

// Where a running scan is: the 1-based position of the next character and
// the length of the scanned text (the box's text and one closing blank); the
// progress events report their ratio. Zero before the scan starts.
struct ScanProgress {
    qint64 position = 0;
    qint64 length = 0;
};

// Asked by an engine between two words: true pauses the scan so that the
// window can paint. The engine then answers false, and called again with the
// same progress it goes on where it stopped.
using PauseRequested = std::function<bool()>;

// Asked once per character by an engine that cannot pause: true abandons the
// scan.
using CancelRequested = std::function<bool()>;

// The tokenizer of the C-like modes on the hidden box: comments take the
// comment colour; words ended by a blank, tab or line break that are in the
// black list (first) or the blue list, letter case counting, get that list's
// colour, and no letter is ever changed. Strings and character literals
// (with backslash escapes, ending at their line's end) are skipped. True when
// the whole text is scanned.
bool colorizeWordsC(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                    const EngineColours& colours, ScanProgress& progress,
                    const PauseRequested& pauseRequested);

} // namespace editor
