#include "highlight/RtfHighlighter.h"

#include "highlight/RtfSource.h"

#include <tuple>

namespace highlight {

namespace {

enum Colour { Keyword = 1, Function = 2, Comment = 3, Plain = 5, Operator = 6 };

enum List : quint8 { InKeywords = 1, InFuncSubs = 2, InOperators = 4 };

void putColourChange(QString& out, int colour) {
    const char change[] = {'\\', 'c', 'f', char('0' + colour), ' '};
    out += QLatin1String(change, sizeof change);
}

} // namespace

size_t RtfHighlighter::WordHash::operator()(QStringView word) const {
    size_t hash = 14695981039346656037ull;
    for (const QChar c : word)
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    return hash;
}

RtfHighlighter::RtfHighlighter(const SyntaxDefinition& syntax, const HighlightColours& colours)
    : colours(colours), blockCommentStart(rtfForm(syntax.BlockCommentStart)),
      blockCommentEnd(rtfForm(syntax.BlockCommentEnd)), stringDelim(rtfForm(syntax.StringDelim)),
      blockMarker(rtfForm(syntax.BlockMarker)), doubledStringDelim(stringDelim + stringDelim) {
    const std::pair<const QStringList*, List> lists[] = {{&syntax.Keywords, InKeywords},
                                                         {&syntax.FuncSubs, InFuncSubs},
                                                         {&syntax.Operators, InOperators}};
    QVector<quint8> listsOf;
    for (const auto& [list, which] : lists) {
        for (const QString& entry : *list) {
            entryTexts << rtfForm(entry);
            listsOf << which;
        }
    }
    // The texts stay put from here on, so the keys may view them.
    for (int i = 0; i < entryTexts.size(); ++i) {
        const QString& text = std::as_const(entryTexts)[i];
        entries[QStringView(text)] |= listsOf[i];
        longestEntry = std::max(longestEntry, int(text.size()));
    }
    // An empty starter would make every word a comment.
    for (const LineCommentStart& start : syntax.LineCommentStarts)
        if (!start.delimiter.isEmpty())
            lineCommentStarts << rtfForm(start.delimiter);
}

std::optional<QString> RtfHighlighter::Highlight(const QString& rtf, CaptionHolder* window) {
    // What an earlier document left open does not carry into this one.
    InBlockComment = InLineComment = InString = false;
    currentColour = 0;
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
    out.reserve(2 * source.size());
    int lineStart = 0;
    // A colour reached in earlier lines holds on at the first of these.
    bool colourToCarry = currentColour != 0;
    for (;;) {
        const int lineBreak = int(source.indexOf(QLatin1String("\r\n"), lineStart));
        if (lineBreak < 0)
            break;
        const int next = lineBreak + 2;
        const QStringView line = QStringView(source).mid(lineStart, next - lineStart);
        if (endsInParagraph(line)) {
            if (colourToCarry) {
                putColourChange(out, currentColour);
                colourToCarry = false;
            }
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

QStringView RtfHighlighter::lowered(QStringView word) {
    bool capitals = false;
    for (const QChar c : word) {
        if (c.unicode() >= 0x80) {
            foldedWord = word.toString().toLower();
            return foldedWord;
        }
        capitals = capitals || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    if (!capitals)
        return word;
    foldedWord = word.toString();
    for (QChar& c : foldedWord)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return foldedWord;
}

bool RtfHighlighter::isCommentStart(QStringView lowered) const {
    for (const QString& start : lineCommentStarts)
        if (lowered.startsWith(start))
            return true;
    return false;
}

void RtfHighlighter::ColourLine(QStringView sourceLine, QString& out) {
    // The old colour changes index the table replaced above.
    QStringView line = sourceLine;
    if (line.contains(QLatin1String("\\cf"))) {
        cleanedLine = withoutColourChanges(sourceLine);
        line = cleanedLine;
    }
    tokens.read(line);
    insertions.clear();
    const int n = int(line.size());
    const auto [first, last] = tokens.trimmed(0, n);
    const QStringView s = line.mid(first, last - first);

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
        if (isCommentStart(lowered(s))) {
            insertions.push_back({0, Comment});
        } else {
            for (int from = 0; from < n;) {
                const int to = tokens.pieceEnd(from);
                ColourWord(line, from, to, from == 0);
                from = to;
            }
        }
    }
    if (closeBehind)
        insertions.push_back({n, Plain});

    int copied = 0;
    for (const Insertion& insertion : insertions) {
        const int at = tokens.nextStart(insertion.position);
        out += line.mid(copied, at - copied);
        copied = at;
        putColourChange(out, insertion.colour);
        currentColour = insertion.colour;
    }
    out += line.mid(copied);
}

void RtfHighlighter::ColourWord(QStringView line, int from, int to, bool first) {
    QVector<Insertion>& out = insertions;
    if (!first && InLineComment) {
        out.push_back({from, Comment});
        out.push_back({to, Plain});
        return;
    }
    if (first)
        InLineComment = false;
    int end = to;
    const QStringView piece = line.mid(from, to - from);
    if (!blockMarker.isEmpty() && piece.endsWith(blockMarker) &&
        tokens.startsAt(to - int(blockMarker.size())))
        end = to - int(blockMarker.size());
    int wordStart = 0;
    int wordEnd = 0;
    std::tie(wordStart, wordEnd) = tokens.trimmed(from, end);
    if (wordStart == wordEnd)
        return;
    const QStringView w = line.mid(wordStart, wordEnd - wordStart);
    const QStringView folded = lowered(w);
    quint8 lists = 0;
    if (w.size() <= longestEntry) {
        const auto entry = entries.find(folded);
        if (entry != entries.end())
            lists = entry->second;
    }
    const bool keyword = lists & InKeywords;
    const bool function = lists & InFuncSubs;
    const bool commentStart = isCommentStart(folded);
    // Entries are in lower case: an operator matches only a word that is too.
    const bool isOperator = (lists & InOperators) && w == folded;

    if (!stringDelim.isEmpty() && !w.startsWith(doubledStringDelim)) {
        const int d = int(w.indexOf(QStringView(stringDelim))); // -1 when absent
        if (d < 0 || w.indexOf(QStringView(stringDelim), d + 1) < 0) {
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
