#include "editor/CColouring.h"

namespace editor {

namespace {

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The last character of the string or character literal opened at `open`:
// its closing quote, the character before the line break that ends it, or
// the last character of the text.
qsizetype literalEnd(const QChar* t, qsizetype n, qsizetype open) {
    const QChar quote = t[open];
    for (qsizetype j = open + 1; j < n; ++j) {
        const QChar c = t[j];
        if (c == quote)
            return j;
        if (isLineBreak(c))
            return j - 1;
        if (c == QLatin1Char('\\') && j + 1 < n && !isLineBreak(t[j + 1]))
            ++j;
    }
    return n;
}

// End (exclusive) of the comment starting at `at` with "//" or "/*".
qsizetype commentEnd(const QString& text, qsizetype at) {
    if (text[at + 1] == QLatin1Char('/')) {
        const qsizetype lineBreak = text.indexOf(QLatin1String("\r\n"), at);
        return lineBreak < 0 ? text.size() : lineBreak;
    }
    // Searched from the opener itself, so "/*/" is a whole comment.
    const qsizetype close = text.indexOf(QLatin1String("*/"), at);
    return close < 0 ? text.size() : close + 2;
}

} // namespace

bool colorizeWordsC(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                    const EngineColours& colours, ScanProgress& progress,
                    const PauseRequested& pauseRequested) {
    const QString& text = box.text();
    const QChar* t = text.constData();
    const qsizetype n = text.size();
    if (progress.position == 0) {
        progress.length = n + 1; // the closing blank ends the last word
        progress.position = 1;
    }
    const qsizetype resumedAt = progress.position - 1;
    qsizetype i = resumedAt;
    qsizetype wordStart = i;
    for (; i <= n; ++i) {
        // Asked only between words, and not where the scan resumed, so every
        // call gets on.
        if (i == wordStart && i != resumedAt && pauseRequested) {
            progress.position = i + 1;
            if (pauseRequested())
                return false;
        }
        const QChar c = i < n ? t[i] : QLatin1Char(' ');
        switch (c.unicode()) {
        case '"':
        case '\'':
            i = literalEnd(t, n, i);
            wordStart = i + 1; // the word before ends without a lookup
            break;
        case '/':
            if (i + 1 < n && (t[i + 1] == QLatin1Char('/') || t[i + 1] == QLatin1Char('*'))) {
                const qsizetype end = commentEnd(text, i);
                box.setColour(int(i), int(end - i), colours.comment);
                i = end - 1;
            }
            wordStart = i + 1;
            break;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            if (i > wordStart) {
                const QStringView word(t + wordStart, i - wordStart);
                if (blackWords.contains(word))
                    box.setColour(int(wordStart), int(word.size()), colours.text);
                else if (blueWords.contains(word))
                    box.setColour(int(wordStart), int(word.size()), colours.keyword);
            }
            wordStart = i + 1;
            break;
        default:
            break;
        }
    }
    progress.position = progress.length + 1;
    return true;
}

} // namespace editor
