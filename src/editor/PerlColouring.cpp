#include "editor/PerlColouring.h"

#include "editor/WordLookup.h"

namespace editor {

namespace {

// The 0-based position of the quote that closes a string opened at `open`,
// -1 when none does. A backslash takes the character after it into the
// string, so "\"" and "\\" are both two characters of it.
int closingQuote(const QString& t, int open) {
    for (int i = open + 1; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('\\'))
            ++i;
        else if (t[i] == QLatin1Char('"'))
            return i;
    }
    return -1;
}

} // namespace

void colorizeWordsPerl(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                       const EngineColours& colours, ScanProgress& progress,
                       const CancelRequested& cancelRequested) {
    const QString t = box.text() + QLatin1Char(' ');
    progress.length = t.size();
    progress.position = 1;
    QString word;
    qint64 wordStart = 1;
    while (progress.position <= progress.length) {
        if (cancelRequested())
            break;
        const int at = int(progress.position - 1);
        const QChar c = t[at];
        bool endsWithoutLookup = true;
        if (c == QLatin1Char('"')) {
            const int close = closingQuote(t, at);
            progress.position = close < 0 ? progress.length : close + 1;
        } else if (c == QLatin1Char('<')) {
            if (at + 1 < t.size() && t[at + 1] == QLatin1Char('<')) {
                // The label right after "<<" is not the end: search from
                // three on. The scan goes on at the closing "eof" word.
                const int end = int(t.indexOf(QLatin1String("eof"), at + 3, Qt::CaseInsensitive));
                progress.position = end < 0 ? progress.length : end;
            }
        } else if (c == QLatin1Char('#')) {
            const int lineBreak = int(t.indexOf(QLatin1String("\r\n"), at));
            const int end = lineBreak < 0 ? box.length() : lineBreak;
            box.setColour(at, end - at, colours.comment);
            progress.position = end;
        } else if (endsWord(c)) {
            if (!word.isEmpty())
                colourListedWord(box, int(wordStart - 1), word, blackWords, blueWords, colours,
                                 LetterCase::Kept);
        } else {
            word += c;
            endsWithoutLookup = false;
        }
        if (endsWithoutLookup) {
            word.clear();
            wordStart = progress.position + 1;
        }
        ++progress.position;
    }
}

} // namespace editor
