#include "editor/KeywordList.h"

namespace editor {

namespace {

// Folds letter case per code point, as the case-blind text search does (a
// micro sign and a capital mu are one letter to it, a dotted capital I and
// an i are not); the folded text keeps the length of the original.
QString folded(const QString& s) {
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::toCaseFolded(QChar::surrogateToUcs4(out[i], out[i + 1]));
            out[i] = QChar(QChar::highSurrogate(c));
            out[++i] = QChar(QChar::lowSurrogate(c));
        } else {
            out[i] = out[i].toCaseFolded();
        }
    }
    return out;
}

} // namespace

KeywordList::KeywordList(const QString& text) : listText(text) {
    int open = listText.indexOf(QLatin1Char('*'));
    while (open >= 0) {
        const int close = listText.indexOf(QLatin1Char('*'), open + 1);
        if (close < 0)
            break;
        if (close == open + 1)
            hasEmptyEntry = true;
        if (close > open + 1) {
            const QString word = listText.mid(open + 1, close - open - 1);
            exactWords.insert(word);
            const QString key = folded(word);
            if (!firstSpelling.contains(key))
                firstSpelling.insert(key, word);
        }
        open = close;
    }
}

QString KeywordList::spelling(const QString& word) const {
    if (word.isEmpty())
        return QString();
    if (!word.contains(QLatin1Char('*'))) {
        const auto hit = firstSpelling.constFind(folded(word));
        return hit == firstSpelling.constEnd() ? QString() : hit.value();
    }
    // A word with asterisks of its own spans several neighbouring entries,
    // so each of its parts must be an entry; only then search the text.
    for (const QString& part : word.split(QLatin1Char('*'))) {
        if (part.isEmpty() ? !hasEmptyEntry : !firstSpelling.contains(folded(part)))
            return QString();
    }
    const QString pattern = QLatin1Char('*') + word + QLatin1Char('*');
    const int at = listText.indexOf(pattern, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : listText.mid(at + 1, word.size());
}

bool KeywordList::containsExactly(const QString& word) const {
    if (word.isEmpty())
        return false;
    if (!word.contains(QLatin1Char('*')))
        return exactWords.contains(word);
    return listText.contains(QLatin1Char('*') + word + QLatin1Char('*'));
}

} // namespace editor
