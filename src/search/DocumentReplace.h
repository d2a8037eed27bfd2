#pragma once

#include <QString>
#include <QVector>

class srcText;

namespace search {

// The editor's text as its document holds it: positions in it are document
// positions (each line break, and each break inside a very long line, one
// character that no search text matches).
QString documentText(const srcText& code);

// Puts `with` in place of each match (document positions, in order, each
// `length` characters) as one undo step, each replacement in the format of
// the text it replaces, so a renamed word keeps its colour. The caret stays
// on the text it was on. False, and nothing changed, while the text cannot
// be edited (being loaded or coloured, or locked).
bool replaceMatches(srcText& code, const QVector<qsizetype>& positions, qsizetype length,
                    const QString& with);

} // namespace search
