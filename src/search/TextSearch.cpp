#include "search/TextSearch.h"

namespace search {

namespace {

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool wordAt(QStringView text, qsizetype at, qsizetype length) {
    return (at == 0 || !isWordCharacter(text[at - 1])) &&
           (at + length >= text.size() || !isWordCharacter(text[at + length]));
}

Qt::CaseSensitivity sensitivity(SearchOptions options) {
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The first match at or after from, -1 when none.
qsizetype forward(QStringView text, QStringView what, qsizetype from, SearchOptions options) {
    if (what.isEmpty())
        return -1;
    for (qsizetype at = qMax<qsizetype>(0, from); at + what.size() <= text.size(); ++at) {
        at = text.indexOf(what, at, sensitivity(options));
        if (at < 0)
            return -1;
        if (!options.wholeWord || wordAt(text, at, what.size()))
            return at;
    }
    return -1;
}

// The last match ending at or before end, -1 when none.
qsizetype backward(QStringView text, QStringView what, qsizetype end, SearchOptions options) {
    if (what.isEmpty())
        return -1;
    for (qsizetype at = qMin(end, text.size()) - what.size(); at >= 0; --at) {
        at = text.lastIndexOf(what, at, sensitivity(options));
        if (at < 0)
            return -1;
        if (!options.wholeWord || wordAt(text, at, what.size()))
            return at;
    }
    return -1;
}

} // namespace

QVector<qsizetype> allMatches(QStringView text, QStringView what, SearchOptions options) {
    QVector<qsizetype> found;
    for (qsizetype at = forward(text, what, 0, options); at >= 0;
         at = forward(text, what, at + what.size(), options))
        found.push_back(at);
    return found;
}

Match nextMatch(QStringView text, QStringView what, qsizetype from, SearchOptions options) {
    Match match;
    match.position = forward(text, what, from, options);
    if (match.position < 0 && from > 0) {
        match.position = forward(text, what, 0, options);
        match.wrapped = match.position >= 0;
    }
    return match;
}

Match previousMatch(QStringView text, QStringView what, qsizetype end, SearchOptions options) {
    Match match;
    match.position = backward(text, what, end, options);
    if (match.position < 0 && end < text.size()) {
        match.position = backward(text, what, text.size(), options);
        match.wrapped = match.position >= 0;
    }
    return match;
}

bool isMatchAt(QStringView text, qsizetype at, QStringView what, SearchOptions options) {
    if (what.isEmpty() || at < 0 || at + what.size() > text.size())
        return false;
    return text.mid(at, what.size()).compare(what, sensitivity(options)) == 0 &&
           (!options.wholeWord || wordAt(text, at, what.size()));
}

} // namespace search
