#include "editor/HtmlColouring.h"

#include "editor/NextOccurrence.h"

namespace editor {

namespace {

// An attribute value's closing character: the quote it opens with, else a blank.
QChar valueDelimiter(const QString& text, int afterEquals) {
    const QChar c = afterEquals < text.size() ? text[afterEquals] : QChar();
    return c == QLatin1Char('"') || c == QLatin1Char('\'') ? c : QLatin1Char(' ');
}

} // namespace

void colorizeWordsHTML(ScratchBox& box, qint64 textColour, ScanProgress& progress,
                       const CancelRequested& cancelRequested) {
    const QString t = box.text();
    const int n = int(t.size());
    progress.length = n;
    progress.position = 0;
    if (!t.contains(QLatin1Char('<'))) {
        box.setColour(0, n, textColour);
        return;
    }
    box.setColour(0, n, kHtmlTag);
    NextOccurrence nextGreater(t, QStringLiteral(">"));
    NextOccurrence nextEquals(t, QStringLiteral("="));
    bool inTag = false;
    bool inScript = false;
    int tagEnd = 0; // 1-based ">" of the tag begun last, 0 when none
    // p is 1-based; every step moves it forward.
    for (int p = 1; p <= n; ++p) {
        progress.position = p;
        if (cancelRequested())
            break;
        const QChar c = t[p - 1];
        if (c == QLatin1Char('<')) {
            if (QStringView(t).mid(p, 3) == QLatin1String("!--")) {
                const int close = int(t.indexOf(QLatin1String("-->"), p - 1));
                // A comment never closed runs to the end of the text.
                const int e = close < 0 ? n : close + 1;
                box.setColour(p - 1, e - p + 3, kHtmlComment);
                p = e;
                inTag = false;
                continue;
            }
            if (QStringView(t).mid(p, 6).compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
                inScript = true;
            const int g = nextGreater.from(p) + 1;
            const int q = nextEquals.from(p) + 1;
            tagEnd = g;
            if (g != 0 && (q == 0 || q > g))
                p = g - 1; // no attributes: on to the ">"
            inTag = true;
        } else if (c == QLatin1Char('>') && !inScript) {
            const int open = int(t.indexOf(QLatin1Char('<'), p));
            const int end = open < 0 ? n : open; // 0-based, exclusive
            box.setColour(p, end - p, kHtmlText);
            p = std::max(p, end);
            inTag = false;
        } else if (c == QLatin1Char('>')) {
            const int close =
                int(t.indexOf(QLatin1String("</script>"), p - 1, Qt::CaseInsensitive));
            const int e = close < 0 ? n + 1 : close + 1;
            box.setColour(p, e - 1 - p, kHtmlScript);
            p = e;
            inScript = false;
            inTag = true;
        } else if (c == QLatin1Char('=') && inTag) {
            const QChar delimiter = valueDelimiter(t, p);
            int e = int(t.indexOf(delimiter, p + 1)) + 1;
            if (delimiter == QLatin1Char(' ') && tagEnd > p && (e == 0 || tagEnd < e)) {
                e = tagEnd - 1;
                inTag = false;
            } else if (delimiter != QLatin1Char(' ') && tagEnd > p) {
                // A quote never closed before the next tag ends at its tag's ">".
                const int nextTag = int(t.indexOf(QLatin1Char('<'), p)) + 1;
                if (e == 0 || (nextTag != 0 && nextTag < e))
                    e = tagEnd - 1;
            }
            if (e == 0)
                e = n;
            box.setColour(p, e - p, kHtmlText);
            p = std::max(p, e);
        }
    }
}

HtmlTypingContext htmlTypingContext(QStringView before) {
    HtmlTypingContext out;
    const int lastOpen = int(before.lastIndexOf(QLatin1Char('<'))) + 1;
    const int lastClose = int(before.lastIndexOf(QLatin1Char('>'))) + 1;
    if (lastOpen == 0) {
        out.context = TypingContext::OutsideTag;
        out.typingColour = kHtmlText;
        return out;
    }
    const int commentOpen = int(before.lastIndexOf(QLatin1String("<!--"))) + 1;
    const int found = int(before.lastIndexOf(QLatin1String("-->"))) + 1;
    // A "<!--" never closed before the caret does not count as open.
    const int commentClose = found == 0 ? int(before.size()) : found;
    const int scriptOpen =
        int(before.lastIndexOf(QLatin1String("<script"), -1, Qt::CaseInsensitive)) + 1;
    const int scriptClose =
        int(before.lastIndexOf(QLatin1String("</script>"), -1, Qt::CaseInsensitive)) + 1;
    if (scriptClose < scriptOpen) {
        out.context = TypingContext::InsideScript;
        out.typingColour = kHtmlScript;
    } else if (commentClose >= commentOpen) {
        if (lastOpen < lastClose) {
            out.context = TypingContext::OutsideTag;
            out.typingColour = kHtmlText;
        } else {
            out.context = TypingContext::InsideTag;
            out.inQuote = before.mid(lastOpen - 1).count(QLatin1Char('"')) % 2 == 1;
        }
    } else {
        out.context = TypingContext::InsideComment;
        out.typingColour = kHtmlComment;
    }
    return out;
}

QVector<QPair<int, int>> tagAttributeValues(const QString& text, int a, int b) {
    QVector<QPair<int, int>> values;
    b = std::min(b, int(text.size()));
    for (int p = std::max(a, 1); p <= b; ++p) {
        if (text[p - 1] != QLatin1Char('='))
            continue;
        const int e = int(text.indexOf(valueDelimiter(text, p), p + 1)) + 1;
        const int end = e == 0 ? b - 1 : e;
        if (end > p) {
            values.push_back({p, end - p});
            p = end;
        }
    }
    return values;
}

} // namespace editor
