#include "editor/SourceLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace editor {

namespace {

using LineBreak = SourceLines::LineBreak;

const int kBreakProperty = QTextFormat::UserProperty + 0x54;
const int kOriginalsProperty = QTextFormat::UserProperty + 0x55;

// The characters the document keeps for itself, and the stand-ins that take
// their places (noncharacters no text file is expected to hold).
const char16_t kReserved[] = {0x2029, 0xFDD0, 0xFDD1};
const char16_t kStandIn[] = {0xFDD2, 0xFDD3, 0xFDD4};

int reservedIndex(char16_t c) {
    for (int i = 0; i < 3; ++i)
        if (kReserved[i] == c)
            return i;
    return -1;
}

bool isStandIn(char16_t c) {
    return c >= kStandIn[0] && c <= kStandIn[2];
}

QLatin1String breakText(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::CRLF:
        return QLatin1String("\r\n");
    case LineBreak::CR:
        return QLatin1String("\r");
    case LineBreak::LF:
        break;
    }
    return QLatin1String("\n");
}

// The line's own characters in place of the stand-ins: those noted for it
// while it still holds as many stand-ins, else each stand-in's own.
void restoreReserved(QString& line, const QString& originals) {
    qsizetype count = 0;
    for (const QChar c : line)
        count += isStandIn(c.unicode());
    if (count == 0)
        return;
    const bool noted = originals.size() == count;
    qsizetype next = 0;
    for (QChar& c : line) {
        if (!isStandIn(c.unicode()))
            continue;
        c = noted ? originals[next++] : QChar(kReserved[c.unicode() - kStandIn[0]]);
    }
}

} // namespace

SourceLines splitSourceLines(const QString& decoded, LineBreak defaultBreak) {
    SourceLines out;
    out.defaultBreak = defaultBreak;
    out.text.resize(decoded.size());
    QChar* to = out.text.data();
    const QChar* from = decoded.constData();
    const qsizetype size = decoded.size();
    qsizetype used = 0;
    int line = 0;
    QString originals;
    bool holdsStandIn = false;
    auto endLine = [&](bool broken, LineBreak lineBreak) {
        const bool ownBreak = broken && lineBreak != defaultBreak;
        if (ownBreak || holdsStandIn)
            out.marks.push_back({line, ownBreak, lineBreak, holdsStandIn ? originals : QString()});
        originals.clear();
        holdsStandIn = false;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i].unicode();
        if (c == '\r' || c == '\n') {
            LineBreak lineBreak = LineBreak::LF;
            if (c == '\r') {
                lineBreak = LineBreak::CR;
                if (i + 1 < size && from[i + 1] == QLatin1Char('\n')) {
                    lineBreak = LineBreak::CRLF;
                    ++i;
                }
            }
            endLine(true, lineBreak);
            to[used++] = QLatin1Char('\n');
            ++line;
            continue;
        }
        const int reserved = reservedIndex(c);
        if (reserved >= 0 || isStandIn(c)) {
            originals += QChar(c);
            holdsStandIn = holdsStandIn || reserved < 0;
            to[used++] = QChar(reserved >= 0 ? kStandIn[reserved] : c);
            continue;
        }
        to[used++] = QChar(c);
    }
    endLine(false, defaultBreak);
    out.text.truncate(used);
    out.lineCount = line + 1;
    return out;
}

void applyLineMarks(QTextDocument& document, const SourceLines& lines, int firstLine, int endLine) {
    auto mark =
        std::lower_bound(lines.marks.begin(), lines.marks.end(), firstLine,
                         [](const SourceLines::Mark& m, int line) { return m.line < line; });
    if (mark == lines.marks.end() || mark->line >= endLine)
        return;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    for (; mark != lines.marks.end() && mark->line < endLine; ++mark) {
        const QTextBlock block = document.findBlockByNumber(mark->line);
        if (!block.isValid())
            break;
        QTextBlockFormat format = block.blockFormat();
        if (mark->ownBreak)
            format.setProperty(kBreakProperty, int(mark->lineBreak));
        if (!mark->originals.isEmpty())
            format.setProperty(kOriginalsProperty, mark->originals);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    document.setUndoRedoEnabled(undo);
}

QString sourceTextOf(const QTextDocument& document, LineBreak defaultBreak) {
    QString out;
    out.reserve(document.characterCount() + document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString line = block.text();
        restoreReserved(line, format.stringProperty(kOriginalsProperty));
        out += line;
        if (!block.next().isValid())
            break;
        out += breakText(format.hasProperty(kBreakProperty)
                             ? LineBreak(format.intProperty(kBreakProperty))
                             : defaultBreak);
    }
    return out;
}

} // namespace editor
