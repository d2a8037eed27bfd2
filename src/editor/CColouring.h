#pragma once

#include "editor/KeywordList.h"
#include "editor/LineColouring.h"

#include <functional>

namespace editor {

// Asked once per character by an engine that cannot pause: true abandons the
// scan.
using CancelRequested = std::function<bool()>;

// The tokenizer of the C-like modes: comments take the comment colour; words
// ended by a blank, tab or line break that are in the black list (first) or
// the blue list, letter case counting, get that list's colour, and no letter
// is ever changed. Strings and character literals (with backslash escapes,
// ending at their line's end) are skipped.
class CLineEngine : public LineEngine {
public:
    // Where a line or a stretch of one begins: lines begin in code or in a
    // block comment; a stretch of a long line may begin in any of them.
    enum State : LineState {
        Code = 0,
        BlockComment = 1,
        LineComment = 2,
        String = 3,
        Character = 4
    };

    CLineEngine(const KeywordList& blackWords, const KeywordList& blueWords,
                const EngineColours& colours)
        : LineEngine(colours), blackWords(blackWords), blueWords(blueWords) {}

    LineState scan(QStringView line, LineState state, const LineSink& sink) override;
    bool splitsLines() const override { return true; }
    LineState lineEnded(LineState state) const override;
    qint64 breakColour(LineState state) const override {
        return state == BlockComment ? colours.comment : -1;
    }

private:
    const KeywordList& blackWords;
    const KeywordList& blueWords;
};

// The C tokenizer over the whole box. True when the whole text is scanned.
bool colorizeWordsC(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                    const EngineColours& colours, ScanProgress& progress,
                    const PauseRequested& pauseRequested);

} // namespace editor
