#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <unordered_set>

namespace editor {

// A keyword list as the editor reads it: the raw text of a keyword file, in
// which a word W is listed when "*W*" occurs anywhere. The words between
// neighbouring asterisks are indexed once, so a lookup costs a hash probe
// instead of a search through the list text. Copies share the index.
class KeywordList {
public:
    KeywordList();
    explicit KeywordList(const QString& listText);

    // Letter case counts: "*W*" occurs with the same letters in the same case
    // (the C-like languages, which have case).
    bool contains(QStringView word) const;

    // Letter case ignored: the list's spelling of the word (the characters
    // after the first hit's first asterisk), or a null string when the word is
    // not listed (the languages without case).
    QString spelling(const QString& word) const;

private:
    struct ViewHash {
        size_t operator()(QStringView v) const { return qHash(v); }
    };
    struct Index {
        QString listText;
        std::unordered_set<QStringView, ViewHash> entries; // views into listText
        QHash<QString, QString> firstSpelling;             // folded word -> list spelling
        bool hasEmptyEntry = false;                        // "**" somewhere
        quint64 entryLengths = 0; // bit n: an entry of length n (63: longer)
    };

    // A word with asterisks of its own spans several neighbouring entries, so
    // each of its parts must be an entry before the text is searched.
    template <typename IsEntry> bool partsAreEntries(QStringView word, IsEntry isEntry) const;

    std::shared_ptr<const Index> index;
};

} // namespace editor
