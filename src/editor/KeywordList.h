#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace editor {

// A keyword list as the editor reads it: the raw text of a keyword file, in
// which a word W is listed when "*W*" occurs anywhere, letter case ignored.
// The words between neighbouring asterisks are indexed once, so a lookup costs
// a hash probe instead of a search through the list text.
class KeywordList {
public:
    KeywordList() = default;
    explicit KeywordList(const QString& listText);

    // The list's spelling of the word (the characters after the first hit's
    // first asterisk), or a null string when the word is not listed.
    QString spelling(const QString& word) const;
    // True when "*W*" occurs with the word's letters in the same case.
    bool containsExactly(const QString& word) const;

private:
    QString listText;
    QHash<QString, QString> firstSpelling; // folded word -> list spelling
    QSet<QString> exactWords;
    bool hasEmptyEntry = false; // "**" somewhere
};

} // namespace editor
