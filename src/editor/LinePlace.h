#pragma once

#include <QString>

class QTextDocument;

namespace editor {

// An end of the selection by its line and column, found again after a block
// command put a prefix into its line at a column or took one out there: the
// end keeps its place in the line's text.
class LinePlace {
public:
    LinePlace(const QTextDocument& document, int position);

    const QString& lineBefore() const { return before; }
    // The document position of the place now. An end that stood right where
    // a prefix went in stays before it when `keepBefore` holds (a
    // selection's start keeps the prefix in, its end at a line's start keeps
    // it out), else it goes after it (a caret stays before the same text).
    int now(const QTextDocument& document, int prefixColumn, bool keepBefore) const;

private:
    int block;
    int column;
    QString before;
};

} // namespace editor
