#include "editor/VBColouring.h"

#include "editor/NextOccurrence.h"
#include "editor/WordLookup.h"

#include <algorithm>

namespace editor {

namespace {

// Header states: the depth of Begin blocks, and whether a Begin or End word
// has been met yet (the count stops only after one).
constexpr LineState kHeaderBase = 2;
constexpr int kDepthOffset = 1 << 20;

LineState headerState(int depth, bool started) {
    return kHeaderBase + LineState(((depth + kDepthOffset) << 1) | (started ? 1 : 0));
}
int depthOf(LineState state) {
    return int((state - kHeaderBase) >> 1) - kDepthOffset;
}
bool startedIn(LineState state) {
    return ((state - kHeaderBase) & 1) != 0;
}

} // namespace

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

LineState VBLineEngine::firstState(const QString& text) {
    return skipFormHeader && afterFormHeader(text) > 1 ? headerState(0, false) : 0;
}

LineState VBLineEngine::scan(QStringView t, LineState state, const LineSink& sink) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (inHeader(state)) {
        // Begin and End words, counted until they balance; the code starts
        // right after the E of the last End.
        int depth = depthOf(state);
        bool started = startedIn(state);
        for (;;) {
            if (started && depth == 0)
                break;
            const qsizetype c = t.indexOf(QLatin1String("Begin"), i);
            const qsizetype e = t.indexOf(QLatin1String("End"), i);
            if (c < 0 && e < 0)
                return headerState(depth, started);
            started = true;
            if (c >= 0 && (e < 0 || c < e)) {
                ++depth;
                i = c + 1;
            } else {
                --depth;
                i = e + 1;
            }
        }
    }
    qsizetype wordStart = i;
    auto comment = [&](qsizetype from) {
        sink.colour(from, n - from, colours.comment);
        i = n;
    };
    for (; i <= n; ++i) {
        const QChar c = i < n ? t[i] : QLatin1Char(' ');
        if (c == QLatin1Char('"')) {
            const qsizetype close = t.indexOf(QLatin1Char('"'), i + 1);
            i = close < 0 ? n : close;
            wordStart = i + 1;
        } else if (c == QLatin1Char('\'')) {
            comment(i);
            wordStart = i + 1;
        } else if (endsWord(c)) {
            if (i > wordStart && sink.colouring()) {
                const QString word = t.mid(wordStart, i - wordStart).toString();
                if (!colourListedWord(sink, wordStart, word, blackWords, blueWords, colours,
                                      LetterCase::Ignored) &&
                    word.compare(QLatin1String("REM"), Qt::CaseInsensitive) == 0)
                    comment(wordStart);
            }
            wordStart = i + 1;
        }
    }
    return 0;
}

bool colorizeWordsVB(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                     const EngineColours& colours, bool skipFormHeader, ScanProgress& progress,
                     const PauseRequested& pauseRequested) {
    VBLineEngine engine(blackWords, blueWords, colours, skipFormHeader);
    return colourByLines(box, engine, progress, nullptr, pauseRequested);
}

} // namespace editor
