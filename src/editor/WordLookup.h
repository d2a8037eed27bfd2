#pragma once

#include "editor/CColouring.h"

namespace editor {

enum class LetterCase {
    Ignored, // VB: any case matches, and the word takes the list's spelling
    Kept,    // case-sensitive languages: only the same letters match
};

// A word ended by a blank, at its start in the line, in the black list
// (first) or the blue list gets that list's colour. False when neither lists
// it.
bool colourListedWord(const LineSink& sink, qsizetype start, const QString& word,
                      const KeywordList& blackWords, const KeywordList& blueWords,
                      const EngineColours& colours, LetterCase letterCase);

// Space, tab, CR and LF: the characters at which a word is looked up.
inline bool endsWord(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

} // namespace editor
