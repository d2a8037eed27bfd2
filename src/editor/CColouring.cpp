#include "editor/CColouring.h"

#include <algorithm>

namespace editor {

namespace {

bool endsWord(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool blankAfterTrim(const QString& word) {
    for (QChar c : word)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// Colours the comment starting at the 0-based index and answers the 1-based
// position of its last character.
qint64 colourComment(ScratchBox& box, const QString& t, int at, qint64 colour) {
    int end; // 0-based, exclusive
    if (t[at + 1] == QLatin1Char('/')) {
        const int lineBreak = t.indexOf(QLatin1String("\r\n"), at);
        end = lineBreak < 0 ? box.length() : lineBreak;
    } else {
        const int close = t.indexOf(QLatin1String("*/"), at);
        end = close < 0 ? box.length() : close + 2;
    }
    end = std::min(end, box.length());
    box.setColour(at, end - at, colour);
    return end; // start plus length, as the box clamps them
}

} // namespace

void colorizeWordsC(ScratchBox& box, const KeywordList& blackWords, const KeywordList& blueWords,
                    const EngineColours& colours, ScanProgress& progress,
                    const YieldAndCancelled& yieldAndCancelled) {
    const QString t = box.text() + QLatin1Char(' ');
    progress.length = t.size();
    progress.position = 1;
    QString word;
    qint64 wordStart = 1;
    while (progress.position <= progress.length) {
        if (yieldAndCancelled())
            break;
        const int at = int(progress.position - 1);
        const QChar c = t[at];
        if (c == QLatin1Char('"')) {
            const int close = t.indexOf(QLatin1Char('"'), at + 1);
            progress.position = close < 0 ? progress.length : close + 1;
            word.clear();
            wordStart = progress.position + 1;
        } else if (c == QLatin1Char('/')) {
            const QChar next = at + 1 < t.size() ? t[at + 1] : QChar();
            if (next == QLatin1Char('/') || next == QLatin1Char('*'))
                progress.position = colourComment(box, t, at, colours.comment);
            word.clear();
            wordStart = progress.position + 1;
        } else if (endsWord(c)) {
            if (!blankAfterTrim(word)) {
                QString spelling = blackWords.spelling(word);
                qint64 colour = colours.text;
                if (spelling.isNull()) {
                    spelling = blueWords.spelling(word);
                    colour = colours.keyword;
                }
                if (!spelling.isNull()) {
                    box.setColour(int(wordStart - 1), int(word.size()), colour);
                    box.overwrite(int(wordStart - 1), spelling);
                }
            }
            wordStart = progress.position + 1;
            word.clear();
        } else {
            word += c;
        }
        ++progress.position;
    }
}

} // namespace editor
