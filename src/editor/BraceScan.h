#pragma once

#include "editor/LanguageModes.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVector>

namespace editor {

// What hides a brace from the matching: the comments and strings of a mode.
struct BraceRules {
    QString lineComment;        // to the line's end ("//", "'", "#"); empty: none
    bool blockComments = false; // "/*" to "*/", over lines
    QString quotes;             // each opens a string on the line that its like closes
    bool escapes = false;       // a backslash takes the next character into a string

    static BraceRules forMode(LanguageMode mode);
};

bool isBrace(QChar c);
bool isOpeningBrace(QChar c);
QChar partnerBrace(QChar c);
// The line holds "/*" or "*/" (anywhere, strings included).
bool hasCommentMarkers(QStringView line);

struct LineBraces {
    struct Brace {
        int column;
        QChar brace;
    };
    QVector<Brace> braces; // those in code, in order
    bool endsInComment = false;
};

// The braces of a line outside its strings and comments, and whether a block
// comment is still open at its end.
LineBraces codeBraces(QStringView line, bool startsInComment, const BraceRules& rules);

} // namespace editor
