#pragma once

#include "editor/CColouring.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace editor {

// The tokenizer of Perl, as Perl is written: "#" comments to the end of the
// line (not in $# and $#array), strings in double quotes, single quotes and
// backquotes, the quote-like operators (q, qq, qw, qr, m, s, tr, y) with
// bracket pairs or any other delimiter, matches after =~ and the like,
// here-documents from << directly followed by a label up to the line that is
// exactly that label, POD blocks from "=word" to "=cut" in the comment
// colour, and what follows __END__ or __DATA__ left alone. Strings may run
// over lines; words in the lists get their colour in their exact letter
// case (no letter of the text changes).
class PerlLineEngine : public LineEngine {
public:
    PerlLineEngine(const KeywordList& blackWords, const KeywordList& blueWords,
                   const EngineColours& colours)
        : LineEngine(colours), blackWords(blackWords), blueWords(blueWords) {
        states.push_back({});
    }

    LineState scan(QStringView line, LineState state, const LineSink& sink) override;
    LineState lineEnded(LineState state) const override;
    qint64 breakColour(LineState state) const override;

    // What a state stands for; states are numbered as they are met.
    struct State {
        enum Kind : quint8 { Code, Quote, HereDoc, Pod, Data, DataPod } kind = Code;
        QChar open, close; // a quote's delimiters (open is null unless they pair)
        int depth = 0;     // of nested pairs
        int partsLeft = 0; // after this one (s, tr and y have two)
        QString label;     // a here-document's end line
        bool indented = false;
        QStringList pending; // here-documents whose bodies follow this line ("~" marks <<~)
        QString key() const;
    };

private:
    LineState number(const State& state) const;
    // Scans code from i; answers the state the line's end finds.
    State scanCode(QStringView t, qsizetype i, State state, const LineSink& sink);
    // The end (exclusive) of a quote part begun in `state` from i, or -1
    // when the line ends first (state keeps its depth).
    qsizetype quoteEnd(QStringView t, qsizetype i, State& state) const;

    const KeywordList& blackWords;
    const KeywordList& blueWords;
    mutable std::vector<State> states;
    mutable QHash<QString, LineState> numbers;
};

// The Perl tokenizer over the whole box. True when the whole text is
// scanned.
bool colorizeWordsPerl(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                       const EngineColours& colours, ScanProgress& progress,
                       const PauseRequested& pauseRequested);

} // namespace editor
