#pragma once

#include "editor/CColouring.h"

namespace editor {

// The tokenizer of VB and VBScript: strings (to their line's end at most),
// comments from "'" or a REM word to the end of the line, and words in the
// lists, in any letter case, with the list's spelling. With the header skip,
// a form file's design section (its outermost Begin ... End block) stays as
// it is.
class VBLineEngine : public LineEngine {
public:
    VBLineEngine(const KeywordList& blackWords, const KeywordList& blueWords,
                 const EngineColours& colours, const bool& skipFormHeader)
        : LineEngine(colours), blackWords(blackWords), blueWords(blueWords),
          skipFormHeader(skipFormHeader) {}

    LineState scan(QStringView line, LineState state, const LineSink& sink) override;
    LineState firstState(const QString& text) override;
    static bool inHeader(LineState state) { return state != 0; }

private:
    const KeywordList& blackWords;
    const KeywordList& blueWords;
    const bool& skipFormHeader; // as the control has it now
};

// The VB tokenizer over the whole box. True when the whole text is scanned.
bool colorizeWordsVB(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                     const EngineColours& colours, bool skipFormHeader, ScanProgress& progress,
                     const PauseRequested& pauseRequested);

// The 1-based position after the last "End" of a form file's header: the
// text has a line starting "Begin VB." and the Begin and End words
// (anywhere, exact case) balance there. 1 for any other text, and for a
// header whose End words run out first.
qint64 afterFormHeader(const QString& text);

} // namespace editor
