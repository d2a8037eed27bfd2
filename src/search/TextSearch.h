#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// Finding a text in a document's text, as Replace and the find commands do.
namespace search {

struct SearchOptions {
    bool matchCase = false;
    // Only where neither the character before nor the one after is a letter,
    // a digit or an underscore.
    bool wholeWord = false;
};

// Every match from the start, in order, none overlapping the one before (as
// Replace All takes them). An empty text matches nowhere.
QVector<qsizetype> allMatches(QStringView text, QStringView what, SearchOptions options);

struct Match {
    qsizetype position = -1; // -1: none anywhere
    bool wrapped = false;    // found only after going round the end (or the start)
};
// The first match starting at or after `from`, else the first from the start.
Match nextMatch(QStringView text, QStringView what, qsizetype from, SearchOptions options);
// The last match ending at or before `end`, else the last before the end.
Match previousMatch(QStringView text, QStringView what, qsizetype end, SearchOptions options);
// Whether the text at `at` is a match (the selection Replace replaces).
bool isMatchAt(QStringView text, qsizetype at, QStringView what, SearchOptions options);

} // namespace search
