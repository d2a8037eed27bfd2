#include "highlight/RtfHighlighter.h"

#include "highlight/RtfSource.h"

namespace highlight {

namespace {

enum List : quint8 { InKeywords = 1, InFuncSubs = 2, InOperators = 4 };

void putColourChange(QString& out, int colour) {
    const char change[] = {'\\', 'c', 'f', char('0' + colour), ' '};
    out += QLatin1String(change, sizeof change);
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The end (exclusive) of the literal whose opening quote stands at `open`:
// after its closing quote (a backslash takes the character after it in), or
// the line's end.
qsizetype literalEnd(const QString& text, qsizetype open, const QString& quote) {
    for (qsizetype j = open + quote.size(); j < text.size(); ++j) {
        if (text[j] == QLatin1Char('\\'))
            ++j;
        else if (QStringView(text).mid(j).startsWith(quote))
            return j + quote.size();
    }
    return text.size();
}

} // namespace

RtfHighlighter::RtfHighlighter(const SyntaxDefinition& syntax, const HighlightColours& colours)
    : colours(colours), blockCommentStart(syntax.BlockCommentStart),
      blockCommentEnd(syntax.BlockCommentEnd), stringDelim(syntax.StringDelim),
      blockMarker(syntax.BlockMarker) {
    const std::pair<const QStringList*, List> lists[] = {{&syntax.KeywordsAsWritten, InKeywords},
                                                         {&syntax.FuncSubsAsWritten, InFuncSubs},
                                                         {&syntax.OperatorsAsWritten, InOperators}};
    for (const auto& [list, which] : lists)
        for (const QString& entry : *list)
            if (!entry.isEmpty())
                entries[entry] |= which;
    // An empty starter would make every line a comment.
    for (const LineCommentStart& start : syntax.LineCommentStarts)
        if (!start.delimiter.isEmpty())
            lineCommentStarts << start.delimiter;
    // A comment's first character ends the word before it, as "/" does in C.
    const QStringList starts = QStringList(lineCommentStarts) << blockCommentStart;
    for (const QString& start : starts)
        if (!start.isEmpty() && !wordBreakers.contains(start[0]))
            wordBreakers += start[0];
}

std::optional<QString> RtfHighlighter::Highlight(const QString& rtf, CaptionHolder* window) {
    // What an earlier document left open does not carry into this one.
    InBlockComment = false;
    return HighlightMore(rtf, window);
}

QString RtfHighlighter::workingCaption() const {
    return caption + kWorkingSuffix;
}

std::optional<QString> RtfHighlighter::HighlightMore(const QString& rtf, CaptionHolder* window) {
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
        window->setCaption(workingCaption());
    }

    QString out;
    out.reserve(source.size() + source.size() / 4);
    currentColour = 0; // each RTF text starts in the automatic colour
    int lineStart = 0;
    for (;;) {
        const int lineBreak = int(source.indexOf(QLatin1String("\r\n"), lineStart));
        if (lineBreak < 0)
            break;
        const int next = lineBreak + 2;
        const QStringView line = QStringView(source).mid(lineStart, next - lineStart);
        if (endsInParagraph(line)) {
            ColourLine(line.chopped(6), out);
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

qsizetype RtfHighlighter::lineCommentAt(const QString& text, qsizetype at) const {
    for (const QString& start : lineCommentStarts)
        if (QStringView(text).mid(at).startsWith(start, Qt::CaseInsensitive))
            return start.size();
    return 0;
}

void RtfHighlighter::classifyWord(const QString& text, qsizetype from, qsizetype to) {
    QStringView word = QStringView(text).mid(from, to - from);
    // A word that ends with the block marker is classified without it.
    if (!blockMarker.isEmpty() && word.size() > blockMarker.size() && word.endsWith(blockMarker))
        word.chop(blockMarker.size());
    const auto entry = entries.constFind(word.toString());
    if (entry == entries.constEnd())
        return;
    // Operator, keyword, function: the later one wins.
    quint8 colour = Plain;
    if (entry.value() & InOperators)
        colour = Operator;
    if (entry.value() & InKeywords)
        colour = Keyword;
    if (entry.value() & InFuncSubs)
        colour = Function;
    for (qsizetype i = from; i < from + word.size(); ++i)
        classes[int(i)] = colour;
}

void RtfHighlighter::classify(const QString& text) {
    const qsizetype n = text.size();
    classes.fill(Plain, int(n));
    auto comment = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            classes[int(i)] = Comment;
    };
    qsizetype i = 0;
    if (InBlockComment) {
        const qsizetype close =
            blockCommentEnd.isEmpty() ? -1 : text.indexOf(blockCommentEnd, 0, Qt::CaseInsensitive);
        if (close < 0) {
            comment(0, n);
            return;
        }
        i = close + blockCommentEnd.size();
        comment(0, i);
        InBlockComment = false;
    }
    qsizetype wordStart = i;
    for (; i <= n; ++i) {
        if (i == n || isBlank(text[i])) {
            if (i > wordStart)
                classifyWord(text, wordStart, i);
            wordStart = i + 1;
            continue;
        }
        const QChar c = text[i];
        const bool string =
            !stringDelim.isEmpty() && QStringView(text).mid(i).startsWith(stringDelim);
        if (string || c == QLatin1Char('\'')) {
            const qsizetype end = literalEnd(text, i, string ? stringDelim : QStringLiteral("'"));
            i = end - 1;
            wordStart = end; // the word before ends without a lookup
            continue;
        }
        if (lineCommentAt(text, i)) {
            comment(i, n);
            return;
        }
        if (!blockCommentStart.isEmpty() &&
            QStringView(text).mid(i).startsWith(blockCommentStart, Qt::CaseInsensitive)) {
            // Searched from the start itself, as the editor does ("/*/").
            const qsizetype close = blockCommentEnd.isEmpty()
                                        ? -1
                                        : text.indexOf(blockCommentEnd, i, Qt::CaseInsensitive);
            if (close < 0) {
                comment(i, n);
                InBlockComment = true;
                return;
            }
            const qsizetype end = std::max(close + blockCommentEnd.size(), i + 1);
            comment(i, end);
            i = end - 1;
            wordStart = end;
            continue;
        }
        if (wordBreakers.contains(c))
            wordStart = i + 1;
    }
}

void RtfHighlighter::ColourLine(QStringView sourceLine, QString& out) {
    // The old colour changes index the table replaced above.
    QStringView line = sourceLine;
    if (line.contains(QLatin1String("\\cf"))) {
        cleanedLine = withoutColourChanges(sourceLine);
        line = cleanedLine;
    }
    tokens.read(line);
    const QString& text = tokens.text();
    classify(text);
    int copied = 0;
    for (int k = 0; k < text.size(); ++k) {
        if (classes[k] == currentColour)
            continue;
        const int at = tokens.startOfCharacter(k);
        out += line.mid(copied, at - copied);
        copied = at;
        putColourChange(out, classes[k]);
        currentColour = classes[k];
    }
    out += line.mid(copied);
}

} // namespace highlight
