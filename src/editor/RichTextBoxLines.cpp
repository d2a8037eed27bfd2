// Positions with CR LF breaks, lines, and searching the text.
#include "editor/RichTextBox.h"

#include "editor/PrintCopy.h"
#include "editor/RichTextBoxParts.h"

#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace editor {

using namespace box_parts;

// --- positions ---

// Looked for again after every change (an undo can bring back the blocks of
// a long line that an edit had removed), and inside an edit step, whose
// changes are told only at its end, whenever the number of blocks moved.
const std::vector<int>& RichTextBox::continuedBlocks() const {
    const int blocks = document()->blockCount();
    // The scan walks the whole document, so it runs only when the cached list is out of date.
    // Walking in document order leaves the numbers ascending, which the binary search in
    // continuedUpTo needs.
    if (mayContinue && (!continuedKnown || knownBlockCount != blocks)) {
        continued.clear();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            if (continuesLine(block))
                continued.push_back(block.blockNumber());
        continuedKnown = true;
        knownBlockCount = blocks;
    }
    return continued;
}

// Counts the continuing blocks up to and including blockNumber itself: with blocks 2 and 3
// continuing, block 1 gives 0, block 2 gives 1 and block 4 gives 2.
int RichTextBox::continuedUpTo(int blockNumber) const {
    const std::vector<int>& blocks = continuedBlocks();
    return int(std::upper_bound(blocks.begin(), blocks.end(), blockNumber) - blocks.begin());
}

// A break counts two positions; a block that continues a line starts where
// the block before it ends.
int RichTextBox::blockStart(const QTextBlock& block) const {
    const int number = block.blockNumber();
    // The document counts one position per break. Adding the block number makes that two, and
    // taking 2 off per continuing block makes its break count nothing. For "ab", "cd" continuing
    // it, and "ef", document positions 0, 3, 6 become 0, 2, 6.
    return block.position() + number - 2 * continuedUpTo(number);
}

// A position outside the text lands on the first or last document position. CR and LF of one break
// share a document position: in the example at blockStart, 4 and 5 both give 5.
int RichTextBox::toDocPos(int position) const {
    const QTextDocument* doc = document();
    int low = 0, high = doc->blockCount() - 1;
    while (low < high) { // last block whose CR LF start is at or before position
        // Rounding up lets the loop end when high is low + 1, since low = mid would otherwise
        // change nothing. Starts can be equal and the last such block wins, so the seam of a long
        // line maps to the continuing block.
        const int mid = (low + high + 1) / 2;
        if (blockStart(doc->findBlockByNumber(mid)) <= position)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int offset = std::clamp(position - blockStart(block), 0, block.length() - 1);
    return block.position() + offset;
}

std::vector<int> RichTextBox::continuationStarts() const {
    std::vector<int> out;
    for (int number : continuedBlocks())
        out.push_back(blockStart(document()->findBlockByNumber(number)));
    return out;
}

int RichTextBox::fromDocPos(int docPos) const {
    const QTextBlock block = document()->findBlock(docPos);
    return docPos - block.position() + blockStart(block);
}

int RichTextBox::textLength() const {
    const QTextDocument* doc = document();
    // characterCount includes the separator of the last block, hence the first - 1. In the example
    // at blockStart: 9 - 1 + 2 - 2 = 8, for "abcd", CR LF and "ef".
    return doc->characterCount() - 1 + (doc->blockCount() - 1) - 2 * int(continuedBlocks().size());
}

QTextBlock RichTextBox::lineEndBlock(QTextBlock block) const {
    if (continuedBlocks().empty())
        return block;
    while (block.next().isValid() && continuesLine(block.next()))
        block = block.next();
    return block;
}

// An invalid block comes back invalid, which ends the loop in findBackward after the first line.
QTextBlock RichTextBox::lineStartBlock(QTextBlock block) const {
    if (continuedBlocks().empty())
        return block;
    while (block.previous().isValid() && continuesLine(block))
        block = block.previous();
    return block;
}

// Expects the block that starts the line; a later one yields only the tail. Nothing stands for the
// seams, so an index into the result plus blockStart(first) is a position in the box.
QString RichTextBox::lineText(const QTextBlock& first) const {
    QString text = first.text();
    if (continuedBlocks().empty())
        return text;
    for (QTextBlock b = first.next(); b.isValid() && continuesLine(b); b = b.next())
        text += b.text();
    return text;
}

QChar RichTextBox::charAt(int position) const {
    if (position < 0 || position >= textLength())
        return QChar();
    const int docPos = toDocPos(position);
    const QTextBlock block = document()->findBlock(docPos);
    const int blockEnd = block.position() + block.length() - 1;
    if (docPos == blockEnd) // on the break: CR at its position, LF one further
        return position == fromDocPos(docPos) ? QLatin1Char('\r') : QLatin1Char('\n');
    return document()->characterAt(docPos);
}

int RichTextBox::findBackward(const QString& needle, int end) const {
    end = std::min(end, textLength());
    if (end < needle.size())
        return -1;
    QTextBlock block = lineStartBlock(document()->findBlock(toDocPos(end)));
    while (block.isValid()) {
        const int start = blockStart(block);
        const QString line = lineText(block);
        // The last index where a match still fits before end: for the line "abcabc" at 0, end 5
        // and needle "abc" it is 2, so the match at 3 is passed over for the one at 0. A negative
        // limit must not reach lastIndexOf, which would count it from the end of the line.
        const int limit = std::min(end - start, int(line.size())) - int(needle.size());
        if (limit >= 0) {
            const int at = line.lastIndexOf(needle, limit);
            if (at >= 0)
                return start + at;
        }
        block = lineStartBlock(block.previous());
    }
    return -1;
}

int RichTextBox::findForward(const QString& needle, int from) const {
    if (from < 0)
        from = 0;
    if (from >= textLength())
        return -1;
    QTextBlock block = lineStartBlock(document()->findBlock(toDocPos(from)));
    while (block.isValid()) {
        const int start = blockStart(block);
        // Only the line holding from is searched from its middle; for later lines the difference
        // is negative and becomes 0.
        const int at = lineText(block).indexOf(needle, std::max(0, from - start));
        if (at >= 0)
            return start + at;
        block = lineEndBlock(block).next();
    }
    return -1;
}

// --- lines ---

int RichTextBox::lineOfBlock(int blockNumber) const {
    return blockNumber - continuedUpTo(blockNumber);
}

int RichTextBox::lineFromChar(int position) const {
    return lineOfBlock(document()->findBlock(toDocPos(std::max(0, position))).blockNumber());
}

int RichTextBox::firstBlockOf(int line) const {
    if (continuedBlocks().empty())
        return line;
    // The lowest block whose line number is line.
    int low = line, high = document()->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (lineOfBlock(mid) < line)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// A negative line means the line of the selection start, whereas lineTextOf answers it with an
// empty string.
int RichTextBox::lineIndex(int line) const {
    if (line < 0)
        line = lineFromChar(selStart());
    if (line >= lineCount())
        return -1;
    return blockStart(document()->findBlockByNumber(firstBlockOf(line)));
}

QString RichTextBox::lineTextOf(int line) const {
    if (line < 0 || line >= lineCount())
        return QString();
    return lineText(document()->findBlockByNumber(firstBlockOf(line)));
}

int RichTextBox::lineLength(int position) const {
    const QTextBlock first = lineStartBlock(document()->findBlock(toDocPos(std::max(0, position))));
    // The length of a block counts its separator, so each block of the line gives up 1.
    int length = first.length() - 1;
    if (!continuedBlocks().empty())
        for (QTextBlock b = first.next(); b.isValid() && continuesLine(b); b = b.next())
            length += b.length() - 1;
    return length;
}

int RichTextBox::lineCount() const {
    return document()->blockCount() - int(continuedBlocks().size());
}

int RichTextBox::firstVisibleLine() const {
    return lineOfBlock(firstVisibleBlock().blockNumber());
}

QPoint RichTextBox::posFromChar(int position) const {
    QTextCursor c(document());
    c.setPosition(toDocPos(position));
    return cursorRect(c).topLeft();
}

int RichTextBox::charFromPos(const QPoint& point) const {
    return fromDocPos(cursorForPosition(point).position());
}

// --- find, up to, span ---

// A match found is also selected, so the editor shows where it is.
int RichTextBox::findText(const QString& what, int start, int end) {
    start = std::max(0, start);
    const int n = textLength();
    const int limit = end < 0 || end > n ? n : end;
    auto found = [&](int at) {
        // Testing only the first match loses nothing, as a later one would end further on.
        // setSelStart has to run before setSelLength, which measures from the current selection
        // start.
        if (at < 0 || at + what.size() > limit)
            return -1;
        setSelStart(at);
        setSelLength(int(what.size()));
        return at;
    };
    // The search by lines cannot see a match across a break, so the whole text is searched.
    // Widening LF to CR LF makes the index a position in the box.
    if (what.contains(QLatin1Char('\r')) || what.contains(QLatin1Char('\n')) ||
        what.contains(paragraphSeparator))
        return found(int(plainText()
                             .replace(QLatin1Char('\n'), QLatin1String("\r\n"))
                             .indexOf(what, start, Qt::CaseInsensitive)));
    if (start > n)
        return -1;
    if (what.isEmpty())
        return found(start);
    // A match lies within one line: line by line from the start.
    for (QTextBlock block = lineStartBlock(document()->findBlock(toDocPos(start))); block.isValid();
         block = lineEndBlock(block).next()) {
        const int lineStart = blockStart(block);
        if (lineStart >= limit)
            break;
        const int at =
            int(lineText(block).indexOf(what, std::max(0, start - lineStart), Qt::CaseInsensitive));
        if (at >= 0)
            return found(lineStart + at);
    }
    return -1;
}

void RichTextBox::upTo(const QString& set, bool forward, bool negate) {
    // Starts at the edge of the selection that faces the direction and stops next to the first
    // character in the set, or with negate the first outside it. Finding none, it runs to the end
    // or start of the text. The selection collapses there.
    int p = selStart() + (forward ? selLength() : 0);
    const int n = textLength();
    if (forward) {
        while (p < n && !inSet(charAt(p), set, negate))
            ++p;
    } else {
        while (p > 0 && !inSet(charAt(p - 1), set, negate))
            --p;
    }
    setSelStart(p);
}

void RichTextBox::span(const QString& set, bool forward, bool negate) {
    // The reverse of upTo: it goes on while characters match and grows the selection, the other
    // edge staying put.
    int start = selStart(), end = start + selLength();
    if (forward) {
        while (end < textLength() && inSet(charAt(end), set, negate))
            ++end;
    } else {
        while (start > 0 && inSet(charAt(start - 1), set, negate))
            --start;
    }
    setSelection(start, end);
}

bool RichTextBox::selPrint(QPagedPaintDevice* printer) const {
    if (!printer)
        return false;
    printCopy(*this, *printer)->print(printer);
    return true;
}

} // namespace editor
