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
const int kContinuesProperty = QTextFormat::UserProperty + 0x56;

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
    const QChar* from = decoded.constData();
    const qsizetype size = decoded.size();
    qsizetype longLines = 0;
    for (qsizetype i = 0, lineStart = 0; i <= size; ++i) {
        if (i == size || from[i] == QLatin1Char('\r') || from[i] == QLatin1Char('\n')) {
            if (i - lineStart > kLongLine)
                longLines += (i - lineStart) / kContinuedBlockLength;
            lineStart = i + 1;
        }
    }
    out.text.resize(size + longLines);
    QChar* to = out.text.data();
    qsizetype used = 0;
    int block = 0;
    QString originals;
    bool holdsStandIn = false;
    bool continued = false;
    auto endBlock = [&](bool broken, LineBreak lineBreak) {
        const bool ownBreak = broken && lineBreak != defaultBreak;
        if (ownBreak || holdsStandIn || continued)
            out.marks.push_back(
                {block, continued, ownBreak, lineBreak, holdsStandIn ? originals : QString()});
        originals.clear();
        holdsStandIn = false;
        to[used++] = QLatin1Char('\n');
        ++block;
    };
    qsizetype i = 0;
    while (true) {
        qsizetype lineEnd = i;
        while (lineEnd < size && from[lineEnd] != QLatin1Char('\r') &&
               from[lineEnd] != QLatin1Char('\n'))
            ++lineEnd;
        const bool split = lineEnd - i > kLongLine;
        qsizetype blockStart = i;
        continued = false;
        for (; i < lineEnd; ++i) {
            const char16_t c = from[i].unicode();
            // Never between the two halves of a surrogate pair.
            if (split && i - blockStart >= kContinuedBlockLength && !QChar::isLowSurrogate(c)) {
                endBlock(false, defaultBreak);
                continued = true;
                blockStart = i;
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
        if (i == size)
            break;
        LineBreak lineBreak = LineBreak::LF;
        if (from[i] == QLatin1Char('\r')) {
            lineBreak = LineBreak::CR;
            if (i + 1 < size && from[i + 1] == QLatin1Char('\n')) {
                lineBreak = LineBreak::CRLF;
                ++i;
            }
        }
        ++i;
        endBlock(true, lineBreak);
    }
    // The last block ends the text, not with a break.
    if (holdsStandIn || continued)
        out.marks.push_back(
            {block, continued, false, defaultBreak, holdsStandIn ? originals : QString()});
    out.text.truncate(used);
    out.blockCount = block + 1;
    return out;
}

void applyLineMarks(QTextDocument& document, const SourceLines& lines, int firstBlock,
                    int endBlock) {
    auto mark =
        std::lower_bound(lines.marks.begin(), lines.marks.end(), firstBlock,
                         [](const SourceLines::Mark& m, int block) { return m.block < block; });
    if (mark == lines.marks.end() || mark->block >= endBlock)
        return;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // One edit: the layout hears of the changes once, not once a block.
    cursor.beginEditBlock();
    for (; mark != lines.marks.end() && mark->block < endBlock; ++mark) {
        const QTextBlock block = document.findBlockByNumber(mark->block);
        if (!block.isValid())
            break;
        QTextBlockFormat format = block.blockFormat();
        if (mark->ownBreak)
            format.setProperty(kBreakProperty, int(mark->lineBreak));
        if (!mark->originals.isEmpty())
            format.setProperty(kOriginalsProperty, mark->originals);
        if (mark->continuesLine && mark->block > 0)
            format.setProperty(kContinuesProperty, true);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

bool continuesLine(const QTextBlock& block) {
    return block.blockFormat().boolProperty(kContinuesProperty);
}

void startLineAt(QTextCursor& cursor, const QTextBlock& block) {
    if (!block.isValid() || !block.previous().isValid())
        return;
    // The block before now ends a line: it takes the break of the line it
    // was cut from, which the line's last block holds.
    QTextBlock end = block;
    while (end.next().isValid() && continuesLine(end.next()))
        end = end.next();
    const QTextBlockFormat lineEnd = end.blockFormat();
    const QTextBlock before = block.previous();
    QTextBlockFormat format = before.blockFormat();
    if (lineEnd.hasProperty(kBreakProperty))
        format.setProperty(kBreakProperty, lineEnd.property(kBreakProperty));
    else
        format.clearProperty(kBreakProperty);
    if (format != before.blockFormat()) {
        cursor.setPosition(before.position());
        cursor.setBlockFormat(format);
    }
    format = block.blockFormat();
    if (format.hasProperty(kContinuesProperty)) {
        format.clearProperty(kContinuesProperty);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

QString sourceTextOf(const QTextDocument& document, LineBreak defaultBreak) {
    QString out;
    out.reserve(document.characterCount() + document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString line = block.text();
        restoreReserved(line, format.stringProperty(kOriginalsProperty));
        out += line;
        const QTextBlock next = block.next();
        if (!next.isValid())
            break;
        if (continuesLine(next))
            continue;
        out += breakText(format.hasProperty(kBreakProperty)
                             ? LineBreak(format.intProperty(kBreakProperty))
                             : defaultBreak);
    }
    return out;
}

QString sourceTextOf(const SourceLines& lines) {
    QString out;
    out.reserve(lines.text.size() + lines.blockCount);
    auto markOf = [&lines](int block) -> const SourceLines::Mark* {
        const auto m =
            std::lower_bound(lines.marks.begin(), lines.marks.end(), block,
                             [](const SourceLines::Mark& x, int b) { return x.block < b; });
        return m != lines.marks.end() && m->block == block ? &*m : nullptr;
    };
    qsizetype start = 0;
    for (int block = 0; block < lines.blockCount; ++block) {
        qsizetype end = lines.text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = lines.text.size();
        const SourceLines::Mark* mark = markOf(block);
        QString line = lines.text.mid(start, end - start);
        restoreReserved(line, mark ? mark->originals : QString());
        out += line;
        if (block + 1 == lines.blockCount)
            break;
        const SourceLines::Mark* next = markOf(block + 1);
        if (!(next && next->continuesLine))
            out += breakText(mark && mark->ownBreak ? mark->lineBreak : lines.defaultBreak);
        start = end + 1;
    }
    return out;
}

} // namespace editor
