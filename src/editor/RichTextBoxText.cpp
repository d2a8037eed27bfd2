// Reading the text with its formats, and the selection.
#include "editor/RichTextBox.h"

#include "editor/RichTextBoxParts.h"
#include "editor/SlicedWork.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>

namespace editor {

using namespace box_parts;

// --- text ---

QString RichTextBox::rawText(int from, int to) const {
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QString s = c.selectedText();
    if (continuedBlocks().empty()) {
        s.replace(paragraphSeparator, QLatin1Char('\n'));
        return s;
    }
    // Separators of continuing blocks are no text.
    QString out;
    out.reserve(s.size());
    // Kept in step with the separators: each one moves on to the next block, which decides whether
    // it is a real break. "ab", "cd" continuing it, and "ef" read as "abcd", LF, "ef".
    QTextBlock block = document()->findBlock(from);
    for (const QChar ch : s) {
        if (ch != paragraphSeparator) {
            out += ch;
            continue;
        }
        block = block.next();
        if (!continuesLine(block))
            out += QLatin1Char('\n');
    }
    return out;
}

QString RichTextBox::plainText() const {
    return documentText(0, document()->characterCount() - 1);
}

QString RichTextBox::text() const {
    QString s = plainText();
    // During a load the document holds only part of the text and the rest is added here, though
    // textLength does not count it. The breaks are widened last so that both parts get CR LF.
    if (loading && insertion) {
        const rtf::Document rest = pendingLoad();
        for (const rtf::Run& run : rest.runs)
            s += run.text;
    }
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

void RichTextBox::setText(const QString& text) {
    dropInsertion();
    reportedEdit([&] {
        typingGroup = false;
        QTextCursor c(document());
        // The edit block makes replacing the whole text a single undo step.
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.setCharFormat(QTextCharFormat());
        c.insertText(withLf(text), QTextCharFormat());
        c.endEditBlock();
        c.setPosition(0);
        setTextCursor(c);
    });
}

QString RichTextBox::documentText(int from, int to) const {
    // The raw text does not tell continuing separators from real ones, so a document with long
    // lines goes through rawText whatever the size of the range.
    if (to - from <= largeRange || !continuedBlocks().empty())
        return rawText(from, to);
    QString s = document()->toRawText();
    // The end is cut first: to counts from the start of the document and would be off once the
    // front is gone.
    s.truncate(to);
    s.remove(0, from);
    s.replace(paragraphSeparator, QLatin1Char('\n'));
    return s;
}

// The text is read whole here, while readMore gathers the runs, possibly over several calls. An
// edit in between would leave the runs out of step with the text.
RichTextBox::FormatReader::FormatReader(const RichTextBox& box, int docFrom, int docTo)
    : box(box), block(box.document()->findBlock(docFrom)), blockStart(block.position()),
      from(docFrom), to(docTo) {
    read.text = box.documentText(docFrom, docTo);
}

bool RichTextBox::FormatReader::readMore(SliceClock& clock) {
    // The clock is checked only between blocks. As block and blockStart are members, a later call
    // goes on where this one stopped; the result is true once the range is covered.
    for (; block.isValid() && blockStart < to && !clock.expired();
         blockStart += block.length(), block = block.next()) {
        int at = blockStart;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(from, at), b = std::min(to, at + fragment.length());
            if (a < b) {
                before = formatOfFragment(fragment, known);
                appendRun(read.runs, b - a, before);
            }
            at += fragment.length();
        }
        const int breakPos = blockStart + block.length() - 1;
        // A break gets a run of one in the format of the last fragment before it. It is skipped
        // before a continuing block because rawText drops that separator too, which keeps the run
        // lengths in step with the text.
        if (breakPos >= from && breakPos < to && !(box.mayContinue && continuesLine(block.next())))
            appendRun(read.runs, 1, before);
        clock.spend(block.length());
    }
    return !block.isValid() || blockStart >= to;
}

FormattedText RichTextBox::formattedText(int from, int to) const {
    FormatReader reader(*this, from, to);
    SliceClock all = SliceClock::unlimited();
    reader.readMore(all);
    return reader.take();
}

rtf::Document RichTextBox::range(int from, int to) const {
    rtf::Document out = formattedText(from, to).document();
    out.fontName = textFont.family();
    out.fontPointSize = textFont.pointSizeF();
    return out;
}

rtf::Document RichTextBox::content() const {
    rtf::Document out = range(0, document()->characterCount() - 1);
    if (loading && insertion)
        out.runs += pendingLoad().runs;
    return out;
}

// The rest of a load still going in, without the breaks that only continue
// a long line.
rtf::Document RichTextBox::pendingLoad() const {
    rtf::Document out;
    const Insertion& job = *insertion;
    const QVector<qsizetype> cuts = insertionContinuations();
    auto cut = cuts.cbegin();
    // Offset, run and what is left of the run are copied, so reading the rest does not advance the
    // load itself.
    qsizetype at = job.offset;
    int run = job.run;
    qsizetype left = job.runLeft;
    while (at < job.text.size()) {
        // Used-up and empty runs are skipped. Should the runs end before the text does, the
        // remainder takes the format of the last run.
        while (left == 0 && run + 1 < job.runs.size())
            left = job.runs[++run].length;
        const qsizetype length =
            left > 0 ? std::min(left, job.text.size() - at) : job.text.size() - at;
        QString piece = job.text.mid(at, length);
        // Cuts count from job.offset, and each removal shifts the later ones by one: with cuts 3
        // and 7 in a first piece of 10, index 3 goes, then index 6.
        for (qsizetype removed = 0; cut != cuts.cend() && *cut + job.offset < at + length;
             ++cut, ++removed)
            piece.remove(*cut + job.offset - at - removed, 1);
        out.runs.push_back({piece, job.runs[run].format});
        at += length;
        left = std::max<qsizetype>(0, left - length);
    }
    return out;
}

QString RichTextBox::textRTF() const {
    return rtf::write(content());
}

void RichTextBox::setTextRTF(const QString& rtfText) {
    dropInsertion();
    selectAll();
    replaceSelection(rtf::read(rtfText));
    setSelStart(0);
}

// --- selection ---

int RichTextBox::selStart() const {
    return fromDocPos(textCursor().selectionStart());
}

// Measured in box positions, so a break inside the selection counts two and the seam of a long
// line counts nothing.
int RichTextBox::selLength() const {
    const QTextCursor c = textCursor();
    return fromDocPos(c.selectionEnd()) - fromDocPos(c.selectionStart());
}

void RichTextBox::setCursorRange(int anchor, int position) {
    reportedEdit([&] {
        QTextCursor c = textCursor();
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(c);
    });
}

bool RichTextBox::setSelStart(int start) {
    if (start < 0 || start > textLength())
        return false;
    const int p = toDocPos(start);
    setCursorRange(p, p);
    return true;
}

// A length out of range changes nothing and returns false, whereas setSelection clamps. A length
// that ends between CR and LF selects only up to the break.
bool RichTextBox::setSelLength(int length) {
    const int start = selStart();
    if (length < 0 || start + length > textLength())
        return false;
    setCursorRange(toDocPos(start), toDocPos(start + length));
    return true;
}

void RichTextBox::setSelection(int start, int end) {
    const int n = textLength();
    start = std::clamp(start, 0, n);
    end = end < 0 ? n : std::clamp(end, 0, n);
    setCursorRange(toDocPos(std::min(start, end)), toDocPos(std::max(start, end)));
}

QString RichTextBox::selText() const {
    const QTextCursor c = textCursor();
    return textOf(c.selectionStart(), c.selectionEnd());
}

QString RichTextBox::textOf(int docFrom, int docTo) const {
    QString s = documentText(docFrom, docTo);
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

void RichTextBox::setSelText(const QString& text) {
    reportedEdit([&] {
        QTextCursor c = textCursor();
        const int from = c.selectionStart();
        c.beginEditBlock();
        c.insertText(withLf(text));
        const int end = c.position();
        // Done inside the edit block so that one undo takes back the text and the block changes
        // together.
        startLinesBetween(c, from, end);
        c.endEditBlock();
        c.setPosition(end);
        setTextCursor(c);
    });
}

void RichTextBox::startLinesBetween(QTextCursor& cursor, int from, int to) {
    if (continuedBlocks().empty())
        return;
    // Inserted text without a break leaves this loop empty, as the next block then starts after
    // to.
    for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() <= to;
         b = b.next())
        startLineAt(cursor, b);
    // Which blocks continue a line can change while their number stays the same, and
    // continuedBlocks would not notice that by itself.
    continuedKnown = false;
}

// Moves only the caret, across the seam of a long line: Left or Backspace at the start of a
// continuing block goes to the end of the block before, Right or Delete the other way. A key that
// would delete a selection is left alone.
void RichTextBox::stepOverContinuation(QKeyEvent* event) {
    if (continuedBlocks().empty())
        return;
    const int key = event->key();
    const bool back = key == Qt::Key_Backspace || key == Qt::Key_Left;
    const bool ahead = key == Qt::Key_Delete || key == Qt::Key_Right;
    QTextCursor c = textCursor();
    if ((!back && !ahead) ||
        (c.hasSelection() && (key == Qt::Key_Backspace || key == Qt::Key_Delete)))
        return;
    const auto mode = (event->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor
                                                               : QTextCursor::MoveAnchor;
    // Repeated because an empty continuing block puts two seams next to each other.
    for (bool moved = true; moved;) {
        const QTextBlock block = c.block();
        moved = false;
        if (back && c.position() == block.position() && continuesLine(block)) {
            c.setPosition(block.position() - 1, mode);
            moved = true;
        } else if (ahead && c.position() == block.position() + block.length() - 1 &&
                   continuesLine(block.next())) {
            c.setPosition(block.next().position(), mode);
            moved = true;
        }
    }
    setTextCursor(c);
}

} // namespace editor
