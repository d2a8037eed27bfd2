/*
 * Reads one line at a time and reports the braces that are code, skipping strings and comments by
 * the rules of a language mode. forMode() supplies the rules and codeBraces() applies them. Only
 * an open block comment passes from one line to the next: the caller hands endsInComment back in
 * as startsInComment.
 */
#include "editor/BraceScan.h"

namespace editor {

BraceRules BraceRules::forMode(LanguageMode mode) {
    // Modes not named below keep these defaults, with no comments or strings, so every brace in
    // them counts as code.
    BraceRules rules;
    if (isCLike(mode)) {
        rules.lineComment = QStringLiteral("//");
        rules.blockComments = true;
        rules.quotes = QStringLiteral("\"'");
        rules.escapes = true;
    } else if (mode == LanguageMode::Perl) {
        rules.lineComment = QStringLiteral("#");
        rules.quotes = QStringLiteral("\"'");
        rules.escapes = true;
    } else if (mode == LanguageMode::VB || mode == LanguageMode::VBScript) {
        rules.lineComment = QStringLiteral("'");
        rules.quotes = QStringLiteral("\""); // a doubled quote is two strings side by side
    }
    return rules;
}

bool isBrace(QChar c) {
    switch (c.unicode()) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

bool isOpeningBrace(QChar c) {
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

QChar partnerBrace(QChar c) {
    switch (c.unicode()) {
    case '(':
        return QLatin1Char(')');
    case ')':
        return QLatin1Char('(');
    case '[':
        return QLatin1Char(']');
    case ']':
        return QLatin1Char('[');
    case '{':
        return QLatin1Char('}');
    case '}':
        return QLatin1Char('{');
    default:
        return QChar();
    }
}

// A cheap test for lines that can change the comment state: without either marker, codeBraces()
// ends in the state it began in.
bool hasCommentMarkers(QStringView line) {
    return line.contains(QLatin1String("/*")) || line.contains(QLatin1String("*/"));
}

// In C mode, f("(", x[1]) yields the braces at columns 1, 8, 10 and 11; the one at column 3 is
// inside the string.
LineBraces codeBraces(QStringView line, bool startsInComment, const BraceRules& rules) {
    LineBraces out;
    bool comment = startsInComment && rules.blockComments;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        if (comment) {
            const qsizetype close = line.indexOf(QLatin1String("*/"), i);
            if (close < 0)
                break;
            comment = false;
            i = close + 2;
            continue;
        }
        const QChar c = line[i];
        if (rules.blockComments && c == QLatin1Char('/') && i + 1 < n &&
            line[i + 1] == QLatin1Char('*')) {
            comment = true;
            i += 2;
            continue;
        }
        if (!rules.lineComment.isEmpty() && line.mid(i).startsWith(rules.lineComment))
            break;
        if (rules.quotes.contains(c)) {
            // An unclosed string runs to the line's end and no further. An escape or the closing
            // step may carry i past n, which the outer loop's i < n allows for.
            for (++i; i < n && line[i] != c; ++i)
                if (rules.escapes && line[i] == QLatin1Char('\\'))
                    ++i;
            ++i; // the closing quote
            continue;
        }
        if (isBrace(c))
            out.braces.push_back({int(i), c});
        ++i;
    }
    out.endsInComment = comment;
    return out;
}

} // namespace editor
