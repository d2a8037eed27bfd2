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

// Where a running scan is (1-based position and length of the scanned text);
// the progress events report their ratio.
struct ScanProgress {
    qint64 position = 0;
    qint64 length = 0;
};

// Called once per character; answers true when the scan must stop.
using YieldAndCancelled = std::function<bool()>;

// The tokenizer of the C-like modes on the hidden box: comments take the
// comment colour; words ended by a blank, tab or line break that are in the
// black list (first) or the blue list get that list's colour and spelling.
// Strings have no escapes; everything else keeps the colour it has.
void colorizeWordsC(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                    const EngineColours& colours, ScanProgress& progress,
                    const YieldAndCancelled& yieldAndCancelled);

} // namespace editor
