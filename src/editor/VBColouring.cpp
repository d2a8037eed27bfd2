#include "editor/VBColouring.h"

#include "editor/NextOccurrence.h"
#include "editor/WordLookup.h"

#include <algorithm>

namespace editor {

qint64 afterFormHeader(const QString& text) {
    if (!text.contains(QLatin1String("\r\nBegin VB.")))
        return 1;
    NextOccurrence begins(text, QStringLiteral("Begin"));
    NextOccurrence ends(text, QStringLiteral("End"));
    int depth = 0;
    int b = 0; // 0-based
    do {
        const int c = begins.from(b);
        const int e = ends.from(b);
        if (e < 0)
            return 1; // unbalanced: no header after all
        if (c >= 0 && c < e) {
            ++depth;
            b = c + 1;
        } else {
            --depth;
            b = e + 1;
        }
    } while (depth != 0);
    return b + 1;
}

void colorizeWordsVB(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                     const EngineColours& colours, bool skipFormHeader, ScanProgress& progress,
                     const CancelRequested& cancelRequested) {
    const QString t = box.text() + QLatin1Char(' ');
    progress.length = t.size();
    progress.position = skipFormHeader ? afterFormHeader(t) : 1;
    QString word;
    qint64 wordStart = progress.position;
    // A comment from a 0-based start to the line's end; the scan goes on at
    // its last character.
    auto comment = [&](int from) {
        const int lineBreak = int(t.indexOf(QLatin1String("\r\n"), from));
        const int end = lineBreak < 0 ? box.length() : lineBreak;
        box.setColour(from, end - from, colours.comment);
        progress.position = std::max<qint64>(progress.position, end);
    };
    while (progress.position <= progress.length) {
        if (cancelRequested())
            break;
        const int at = int(progress.position - 1);
        const QChar c = t[at];
        if (c == QLatin1Char('"')) {
            const int close = int(t.indexOf(QLatin1Char('"'), at + 1));
            progress.position = close < 0 ? progress.length : close + 1;
            word.clear();
            wordStart = progress.position + 1;
        } else if (c == QLatin1Char('\'')) {
            comment(at);
            word.clear();
            wordStart = progress.position + 1;
        } else if (endsWord(c)) {
            if (!word.isEmpty() &&
                !colourListedWord(box, int(wordStart - 1), word, blackWords, blueWords, colours,
                                  LetterCase::Ignored) &&
                word.compare(QLatin1String("REM"), Qt::CaseInsensitive) == 0)
                comment(int(wordStart - 1));
            word.clear();
            wordStart = progress.position + 1;
        } else {
            word += c;
        }
        ++progress.position;
    }
}

} // namespace editor
