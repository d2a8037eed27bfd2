#include "editor/KeywordList.h"

namespace editor {

namespace {

// Folds letter case per code point, as a case-blind text search does (a
// micro sign and a capital mu are one letter to it, a dotted capital I and
// an i are not); the folded text keeps the length of the original.
QString folded(QStringView s) {
    QString out = s.toString();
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

quint64 lengthBit(qsizetype length) {
    return quint64(1) << std::min<qsizetype>(length, 63);
}

} // namespace

KeywordList::KeywordList() : index(std::make_shared<Index>()) {}

KeywordList::KeywordList(const QString& text) {
    auto built = std::make_shared<Index>();
    built->listText = text;
    const QString& list = built->listText;
    qsizetype open = list.indexOf(QLatin1Char('*'));
    while (open >= 0) {
        const qsizetype close = list.indexOf(QLatin1Char('*'), open + 1);
        if (close < 0)
            break;
        if (close > open + 1) {
            const QStringView word = QStringView(list).mid(open + 1, close - open - 1);
            if (built->entries.insert(word).second) {
                built->entryLengths |= lengthBit(word.size());
                const QString key = folded(word);
                if (!built->firstSpelling.contains(key))
                    built->firstSpelling.insert(key, word.toString());
            }
        }
        open = close;
    }
    index = std::move(built);
}

bool KeywordList::contains(QStringView word) const {
    return !word.isEmpty() && (index->entryLengths & lengthBit(word.size())) &&
           index->entries.count(word) != 0;
}

QString KeywordList::spelling(const QString& word) const {
    if (word.isEmpty() || !(index->entryLengths & lengthBit(word.size())) ||
        word.contains(QLatin1Char('*')))
        return QString();
    const auto hit = index->firstSpelling.constFind(folded(word));
    return hit == index->firstSpelling.constEnd() ? QString() : hit.value();
}

} // namespace editor
