#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <unordered_set>

namespace editor {

// A keyword list as the editor reads it: the raw text of a keyword file, in
// which the words between neighbouring asterisks are its entries ("*int*char*"
// lists int and char). The entries are indexed once, so every lookup is a
// hash probe whatever the list holds. An empty entry ("**") lists nothing,
// and a word with an asterisk of its own is never listed. Copies share the
// index.
class KeywordList {
public:
    KeywordList();
    explicit KeywordList(const QString& listText);

    // Letter case counts (the C-like languages, which have case).
    bool contains(QStringView word) const;

    // Letter case ignored: the list's spelling of the word (its first entry
    // that matches), or a null string when the word is not listed (the
    // languages without case).
    QString spelling(const QString& word) const;

    int entryCount() const { return int(index->entries.size()); }

private:
    struct ViewHash {
        size_t operator()(QStringView v) const { return qHash(v); }
    };
    struct Index {
        QString listText;
        std::unordered_set<QStringView, ViewHash> entries; // views into listText
        QHash<QString, QString> firstSpelling;             // folded word -> list spelling
        quint64 entryLengths = 0; // bit n: an entry of length n (63: longer)
    };

    std::shared_ptr<const Index> index;
};

} // namespace editor
