#include "highlight/RtfHighlighter.h"

#include "highlight/RtfSource.h"

namespace highlight {

namespace {

enum Colour { Keyword = 1, Function = 2, Comment = 3, Plain = 5, Operator = 6 };

QSet<QString> rtfForms(const QStringList& entries) {
    QSet<QString> set;
    for (const QString& entry : entries)
        set.insert(rtfForm(entry));
    return set;
}

void putColourChange(QString& out, int colour) {
    out += QLatin1String("\\cf");
    out += QString::number(colour);
    out += QLatin1Char(' ');
}

} // namespace

RtfHighlighter::RtfHighlighter(const SyntaxDefinition& syntax, const HighlightColours& colours)
    : colours(colours), keywords(rtfForms(syntax.Keywords)), functions(rtfForms(syntax.FuncSubs)),
      operators(rtfForms(syntax.Operators)), blockCommentStart(rtfForm(syntax.BlockCommentStart)),
      blockCommentEnd(rtfForm(syntax.BlockCommentEnd)), stringDelim(rtfForm(syntax.StringDelim)),
      blockMarker(rtfForm(syntax.BlockMarker)) {
    // An empty starter would make every word a comment.
    for (const LineCommentStart& start : syntax.LineCommentStarts)
        if (!start.delimiter.isEmpty())
            lineCommentStarts << rtfForm(start.delimiter);
}

std::optional<QString> RtfHighlighter::Highlight(const QString& rtf, CaptionHolder* window) {
    // What an earlier document left open does not carry into this one.
    InBlockComment = InLineComment = InString = false;

    QString source = rtf;
    const int table = int(source.indexOf(QLatin1String("{\\colortbl")));
    if (table >= 0) {
        const int tableEnd = int(source.indexOf(QLatin1Char('}'), table));
        if (tableEnd < 0)
            return std::nullopt;
        source.replace(table, tableEnd + 1 - table, colourTableText(colours));
    }

    if (window) {
        caption = window->caption();
        window->setCaption(caption + QStringLiteral(" - Color Coding..."));
    }

    QString out;
    out.reserve(source.size() + source.size() / 2);
    int lineStart = 0;
    for (;;) {
        const int lineBreak = int(source.indexOf(QLatin1String("\r\n"), lineStart));
        if (lineBreak < 0)
            break;
        const int next = lineBreak + 2;
        const QStringView line = QStringView(source).mid(lineStart, next - lineStart);
        if (endsInParagraph(line)) {
            out += ColourLine(line.chopped(6).toString());
            out += QLatin1String("\\par\r\n");
        } else {
            out += line;
        }
        lineStart = next;
    }
    // Whatever follows the last line break (the closing brace, or the text
    // of a last line without a paragraph mark) stays as it is.
    out += QStringView(source).mid(lineStart);
    return out;
}

bool RtfHighlighter::isCommentStart(QStringView lowered) const {
    for (const QString& start : lineCommentStarts)
        if (lowered.startsWith(start))
            return true;
    return false;
}

QString RtfHighlighter::ColourLine(const QString& sourceLine) {
    // The old colour changes index the table replaced above.
    const QString line = withoutColourChanges(sourceLine);
    const RtfLineTokens tokens(line);
    const int n = int(line.size());
    const auto [first, last] = tokens.trimmed(0, n);
    const QStringView s = QStringView(line).mid(first, last - first);

    QVector<Insertion> insertions;
    bool closeBehind = false;
    if (!blockCommentStart.isEmpty() && s.startsWith(blockCommentStart)) {
        InBlockComment = true;
        insertions.push_back({0, Comment});
    }
    if (!blockCommentEnd.isEmpty() && s.endsWith(blockCommentEnd) &&
        tokens.startsAt(last - int(blockCommentEnd.size()))) {
        InBlockComment = false;
        insertions.push_back({0, Comment});
        closeBehind = true;
    }
    if (!InBlockComment) {
        if (isCommentStart(s.toString().toLower())) {
            insertions.push_back({0, Comment});
        } else {
            for (int from = 0; from < n;) {
                const int to = tokens.pieceEnd(from);
                ColourWord(line, tokens, from, to, from == 0, insertions);
                from = to;
            }
        }
    }
    if (closeBehind)
        insertions.push_back({n, Plain});

    QString out;
    out.reserve(n + 5 * insertions.size());
    int copied = 0;
    for (const Insertion& insertion : insertions) {
        const int at = tokens.nextStart(insertion.position);
        out += QStringView(line).mid(copied, at - copied);
        copied = at;
        putColourChange(out, insertion.colour);
    }
    out += QStringView(line).mid(copied);
    return out;
}

// One piece of the line, [from, to): a word and the blank behind it.
void RtfHighlighter::ColourWord(const QString& line, const RtfLineTokens& tokens, int from, int to,
                                bool first, QVector<Insertion>& out) {
    if (!first && InLineComment) {
        out.push_back({from, Comment});
        out.push_back({to, Plain});
        return;
    }
    if (first)
        InLineComment = false;
    int end = to;
    const QStringView piece = QStringView(line).mid(from, to - from);
    if (!blockMarker.isEmpty() && piece.endsWith(blockMarker) &&
        tokens.startsAt(to - int(blockMarker.size())))
        end = to - int(blockMarker.size());
    const auto [wordStart, wordEnd] = tokens.trimmed(from, end);
    if (wordStart == wordEnd)
        return;
    const QString w = line.mid(wordStart, wordEnd - wordStart);
    const QString lowered = w.toLower();
    const bool keyword = keywords.contains(lowered);
    const bool function = functions.contains(lowered);
    const bool commentStart = isCommentStart(lowered);
    const bool isOperator = operators.contains(w);

    if (!stringDelim.isEmpty() && !w.startsWith(stringDelim + stringDelim)) {
        const int d = int(w.indexOf(stringDelim)); // -1 when absent
        if (d < 0 || w.indexOf(stringDelim, d + 1) < 0) {
            if (InString && d < 0)
                return; // inside a string: the word keeps the string's colour
            if (InString)
                InString = false;
            else if (d >= 0)
                InString = true;
        }
    }

    int changes = 0;
    auto colourIn = [&](int colour) {
        out.push_back({wordStart, colour});
        ++changes;
    };
    if (!keyword && !function && !commentStart)
        out.push_back({wordStart, Plain});
    if (isOperator)
        colourIn(Operator);
    if (keyword)
        colourIn(Keyword);
    if (function)
        colourIn(Function);
    if (commentStart && !keyword && !function) {
        colourIn(Comment);
        InLineComment = true;
    }
    for (int i = 0; i < changes; ++i)
        out.push_back({wordEnd, Plain});
}

} // namespace highlight
