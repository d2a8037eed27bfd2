#pragma once

#include <QString>
#include <QVector>
#include <vector>

class srcText;

namespace search {

// The editor's text as the search commands search it: each line whole, also
// one the editor holds in several blocks (a very long line), each line break
// one character that no search text matches; and the way between its
// positions and the document's.
class DocumentText {
public:
    explicit DocumentText(const srcText& code);

    const QString& text() const { return joined; }
    // The document position where a match that begins at `at` begins, and
    // where one that ends at `at` ends (before a block's separator there).
    int startInDocument(qsizetype at) const;
    int endInDocument(qsizetype at) const;
    qsizetype fromDocument(int docPos) const;

private:
    QString joined;
    // The document positions of the separators left out, and where in the
    // text each was left out.
    std::vector<int> separators;
    std::vector<qsizetype> joins;
};

// Puts `with` in place of each match of the text (in order, each `length`
// characters) as one undo step, the result coloured as the editor's mode
// colours it (see srcText::ReplaceRanges). The caret stays on the text it
// was on. False, and nothing changed, while the text cannot be edited (being
// loaded or coloured, or locked).
bool replaceMatches(srcText& code, const DocumentText& text, const QVector<qsizetype>& positions,
                    qsizetype length, const QString& with);

} // namespace search
