#include "editor/CColouring.h"

namespace editor {

namespace {

// The end (exclusive) of the string or character literal whose opening
// quote comes right before `from`: after its closing quote, or -1 when the
// line (or stretch) ends first. A backslash takes the character after it
// into the literal.
qsizetype literalEnd(QStringView t, qsizetype from, QChar quote) {
    const qsizetype n = t.size();
    for (qsizetype j = from; j < n; ++j) {
        const QChar c = t[j];
        if (c == quote)
            return j + 1;
        if (c == QLatin1Char('\\'))
            ++j;
    }
    return -1;
}

QChar quoteOf(LineState state) {
    return QLatin1Char(state == CLineEngine::String ? '"' : '\'');
}

} // namespace

LineState CLineEngine::scan(QStringView t, LineState state, const LineSink& sink) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    switch (state) {
    case BlockComment: {
        const qsizetype close = t.indexOf(QLatin1String("*/"));
        if (close < 0) {
            sink.colour(0, n, colours.comment);
            return BlockComment;
        }
        i = close + 2;
        sink.colour(0, i, colours.comment);
        break;
    }
    case LineComment:
        sink.colour(0, n, colours.comment);
        return LineComment;
    case String:
    case Character:
        i = literalEnd(t, 0, quoteOf(state));
        if (i < 0)
            return state;
        break;
    default:
        break;
    }
    qsizetype wordStart = i;
    for (; i <= n; ++i) {
        const QChar c = i < n ? t[i] : QLatin1Char(' ');
        switch (c.unicode()) {
        case '"':
        case '\'': {
            const qsizetype end = literalEnd(t, i + 1, c);
            if (end < 0)
                return c == QLatin1Char('"') ? String : Character;
            i = end - 1;
            wordStart = end; // the word before ends without a lookup
            break;
        }
        case '/':
            if (i + 1 < n && t[i + 1] == QLatin1Char('/')) {
                sink.colour(i, n - i, colours.comment);
                return LineComment;
            }
            if (i + 1 < n && t[i + 1] == QLatin1Char('*')) {
                // Searched from the opener itself, so "/*/" is a whole comment.
                const qsizetype close = t.indexOf(QLatin1String("*/"), i);
                if (close < 0) {
                    sink.colour(i, n - i, colours.comment);
                    return BlockComment;
                }
                sink.colour(i, close + 2 - i, colours.comment);
                i = close + 1;
            }
            wordStart = i + 1;
            break;
        case ' ':
        case '\t':
            if (i > wordStart && sink.colouring()) {
                const QStringView word = t.mid(wordStart, i - wordStart);
                if (blackWords.contains(word))
                    sink.colour(wordStart, word.size(), colours.text);
                else if (blueWords.contains(word))
                    sink.colour(wordStart, word.size(), colours.keyword);
            }
            wordStart = i + 1;
            break;
        default:
            break;
        }
    }
    return Code;
}

LineState CLineEngine::lineEnded(LineState state) const {
    // Strings, characters and line comments end with their line.
    return state == BlockComment ? BlockComment : Code;
}

bool colorizeWordsC(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                    const EngineColours& colours, ScanProgress& progress,
                    const PauseRequested& pauseRequested) {
    CLineEngine engine(blackWords, blueWords, colours);
    return colourByLines(box, engine, progress, nullptr, pauseRequested);
}

} // namespace editor
