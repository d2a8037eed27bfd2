#include "editor/RichTextBox.h"

#include "editor/KeyCodes.h"
#include "editor/SlicedWork.h"
#include "editor/SourceLines.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>

namespace editor {

namespace {

const QChar paragraphSeparator(QChar::ParagraphSeparator);

QTextCharFormat charFormat(const rtf::Format& format) {
    QTextCharFormat f;
    if (format.colour >= 0)
        f.setForeground(colorFromWindows(format.colour));
    if (format.backColour >= 0)
        f.setBackground(colorFromWindows(format.backColour));
    return f;
}

rtf::Format formatOf(const QTextCharFormat& f) {
    rtf::Format out;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out.colour = windowsFromColor(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        out.backColour = windowsFromColor(f.background().color());
    return out;
}

QString withLf(QString text) {
    if (!text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool inSet(QChar c, const QString& set, bool negate) {
    return set.contains(c) != negate;
}

} // namespace

QColor colorFromWindows(qint64 colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

qint64 windowsFromColor(const QColor& c) {
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStop(false);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::notifySelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::notifySelection);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit VScroll(); });
}

// --- positions ---

// Looked for again after every change (an undo can bring back the blocks of
// a long line that an edit had removed), and inside an edit step, whose
// changes are told only at its end, whenever the number of blocks moved.
const std::vector<int>& RichTextBox::continuedBlocks() const {
    const int blocks = document()->blockCount();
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

int RichTextBox::continuedUpTo(int blockNumber) const {
    const std::vector<int>& blocks = continuedBlocks();
    return int(std::upper_bound(blocks.begin(), blocks.end(), blockNumber) - blocks.begin());
}

// A break counts two positions; a block that continues a line starts where
// the block before it ends.
int RichTextBox::blockStart(const QTextBlock& block) const {
    const int number = block.blockNumber();
    return block.position() + number - 2 * continuedUpTo(number);
}

int RichTextBox::toDocPos(int position) const {
    const QTextDocument* doc = document();
    int low = 0, high = doc->blockCount() - 1;
    while (low < high) { // last block whose CR LF start is at or before position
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
    return doc->characterCount() - 1 + (doc->blockCount() - 1) - 2 * int(continuedBlocks().size());
}

QTextBlock RichTextBox::lineEndBlock(QTextBlock block) const {
    if (continuedBlocks().empty())
        return block;
    while (block.next().isValid() && continuesLine(block.next()))
        block = block.next();
    return block;
}

QTextBlock RichTextBox::lineStartBlock(QTextBlock block) const {
    if (continuedBlocks().empty())
        return block;
    while (block.previous().isValid() && continuesLine(block))
        block = block.previous();
    return block;
}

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
        const int at = lineText(block).indexOf(needle, std::max(0, from - start));
        if (at >= 0)
            return start + at;
        block = lineEndBlock(block).next();
    }
    return -1;
}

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
    return rawText(0, document()->characterCount() - 1);
}

QString RichTextBox::text() const {
    QString s = plainText();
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
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.setCharFormat(QTextCharFormat());
        c.insertText(withLf(text), QTextCharFormat());
        c.endEditBlock();
        c.setPosition(0);
        setTextCursor(c);
    });
}

namespace {

// A fragment's format, looked up once per format of the document.
const rtf::Format& formatOfFragment(const QTextFragment& fragment, QHash<int, rtf::Format>& known) {
    auto hit = known.find(fragment.charFormatIndex());
    if (hit == known.end())
        hit = known.insert(fragment.charFormatIndex(), formatOf(fragment.charFormat()));
    return hit.value();
}

// Above this many characters the whole text is copied at once: it is
// cheaper than a selection's text.
const int largeRange = 64 * 1024;

} // namespace

QString RichTextBox::documentText(int from, int to) const {
    if (to - from <= largeRange || !continuedBlocks().empty())
        return rawText(from, to);
    QString s = document()->toRawText().mid(from, to - from);
    s.replace(paragraphSeparator, QLatin1Char('\n'));
    return s;
}

RichTextBox::FormatReader::FormatReader(const RichTextBox& box, int docFrom, int docTo)
    : box(box), block(box.document()->findBlock(docFrom)), blockStart(block.position()),
      from(docFrom), to(docTo) {
    read.text = box.documentText(docFrom, docTo);
}

bool RichTextBox::FormatReader::readMore(SliceClock& clock) {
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
    out.fontName = document()->defaultFont().family();
    out.fontPointSize = document()->defaultFont().pointSizeF();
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
    qsizetype at = job.offset;
    int run = job.run;
    qsizetype left = job.runLeft;
    while (at < job.text.size()) {
        while (left == 0 && run + 1 < job.runs.size())
            left = job.runs[++run].length;
        const qsizetype length =
            left > 0 ? std::min(left, job.text.size() - at) : job.text.size() - at;
        QString piece = job.text.mid(at, length);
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
    QString s = rawText(c.selectionStart(), c.selectionEnd());
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

template <typename Edit> void RichTextBox::reportedEdit(Edit edit) {
    const bool outer = !inEdit;
    inEdit = true;
    edit();
    if (!outer)
        return;
    inEdit = false;
    if (pendingChange && !inKey) {
        pendingChange = false;
        emit Change();
    }
    notifySelection();
}

void RichTextBox::setSelText(const QString& text) {
    reportedEdit([&] {
        QTextCursor c = textCursor();
        const int from = c.selectionStart();
        c.beginEditBlock();
        c.insertText(withLf(text));
        const int end = c.position();
        startLinesBetween(c, from, end);
        c.endEditBlock();
        c.setPosition(end);
        setTextCursor(c);
    });
}

void RichTextBox::startLinesBetween(QTextCursor& cursor, int from, int to) {
    if (continuedBlocks().empty())
        return;
    for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() <= to;
         b = b.next())
        startLineAt(cursor, b);
    continuedKnown = false;
}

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

void RichTextBox::beginEditStep() {
    if (editDepth++ == 0) {
        stepCursor = QTextCursor(document());
        stepCursor.beginEditBlock();
    }
}

void RichTextBox::endEditStep() {
    if (editDepth > 0 && --editDepth == 0) {
        stepCursor.endEditBlock();
        stepCursor = QTextCursor(); // no cursor left for the document to move along
    }
}

RichTextBox::EditStep::EditStep(RichTextBox& b) : box(b) {
    box.beginEditStep();
}

RichTextBox::EditStep::~EditStep() {
    box.endEditStep();
}

RichTextBox::ColourStep::ColourStep(RichTextBox& b)
    : box(b), quiet(b.quiet, true), formatting(b.formatting, true),
      ownColouring(b.colouringOwnLine, true), cursor(b.document()),
      hadUndo(b.document()->isUndoAvailable()) {
    if (hadUndo)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
}

RichTextBox::ColourStep::~ColourStep() {
    cursor.endEditBlock();
    // With nothing to join, colouring keeps no undo step of its own.
    if (anyChange && !hadUndo && box.editDepth == 0)
        box.document()->clearUndoRedoStacks(QTextDocument::UndoStack);
}

void RichTextBox::readLineFormats(int docPos, QHash<int, rtf::Format>& known) {
    const QTextBlock block = document()->findBlock(docPos);
    lineFormats.line = block.blockNumber();
    lineFormats.textStart = block.position();
    lineFormats.textEnd = block.position() + block.length() - 1;
    lineFormats.validFrom = lineFormats.textStart;
    lineFormats.pieces.clear();
    int at = lineFormats.textStart;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        lineFormats.pieces.push_back(
            {at, at + fragment.length(), formatOfFragment(fragment, known)});
        at += fragment.length();
    }
}

void RichTextBox::ColourStep::recolour(int docFrom, int docTo, const rtf::Format& format) {
    LineFormats& known = box.lineFormats;
    int differsFrom = -1;
    for (int at = docFrom; at < docTo;) {
        if (known.line < 0 || at < known.validFrom || at > known.textEnd)
            box.readLineFormats(at, formatsByIndex);
        if (at == known.textEnd) { // the line break goes with what is around it
            ++at;
            continue;
        }
        const auto piece =
            std::upper_bound(known.pieces.cbegin(), known.pieces.cend(), at,
                             [](int p, const LineFormats::Piece& x) { return p < x.from; }) -
            1;
        const int end = std::min(piece->to, docTo);
        if (piece->format != format) {
            if (differsFrom < 0)
                differsFrom = at;
        } else if (differsFrom >= 0) {
            apply(differsFrom, at, format);
            differsFrom = -1;
        }
        known.validFrom = end; // what lies before is ours now
        at = end;
    }
    if (differsFrom >= 0)
        apply(differsFrom, docTo, format);
}

void RichTextBox::ColourStep::apply(int docFrom, int docTo, const rtf::Format& format) {
    cursor.setPosition(docFrom);
    cursor.setPosition(docTo, QTextCursor::KeepAnchor);
    cursor.setCharFormat(charFormat(format));
    anyChange = true;
}

void RichTextBox::ColourStep::respell(int docPos, QChar c, const rtf::Format& format) {
    cursor.setPosition(docPos);
    cursor.setPosition(docPos + 1, QTextCursor::KeepAnchor);
    cursor.insertText(QString(c), charFormat(format));
    anyChange = true;
}

rtf::Document RichTextBox::selDocument() const {
    const QTextCursor c = textCursor();
    return range(c.selectionStart(), c.selectionEnd());
}

QString RichTextBox::selRTF() const {
    return rtf::write(selDocument());
}

void RichTextBox::setSelRTF(const QString& rtfText) {
    replaceSelection(rtf::read(rtfText));
}

void RichTextBox::replaceSelection(const rtf::Document& replacement) {
    reportedEdit([&] { replaceSelectionNow(replacement); });
}

void RichTextBox::replaceSelectionNow(const rtf::Document& replacement) {
    const QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    const QString newText = withLf(replacement.plainText());
    const QString oldText = rawText(from, to);
    int end = from + int(newText.size());
    if (newText.compare(oldText, Qt::CaseInsensitive) == 0 && newText.size() == oldText.size()) {
        // Colouring: same text, new formats and perhaps a new spelling. Only
        // what differs is touched, in the undo step of the edit before.
        ColourStep step(*this);
        // Text indices at which a continuing block's separator sits in the
        // document: the document positions run ahead of the text by those.
        std::vector<int> cuts;
        if (!continuedBlocks().empty())
            for (QTextBlock b = document()->findBlock(from).next();
                 b.isValid() && b.position() <= to; b = b.next())
                if (continuesLine(b))
                    cuts.push_back(b.position() - from - int(cuts.size()) - 1);
        auto docAt = [&](int k) {
            return from + k + int(std::upper_bound(cuts.begin(), cuts.end(), k) - cuts.begin());
        };
        if (!newText.isEmpty())
            end = docAt(int(newText.size()) - 1) + 1;
        int at = 0;
        for (const rtf::Run& run : replacement.runs) {
            const QString text = withLf(run.text);
            if (text.isEmpty())
                continue;
            for (int k = 0; k < text.size(); ++k)
                if (text[k] != oldText[at + k])
                    step.respell(docAt(at + k), text[k], run.format);
            step.recolour(docAt(at), docAt(at + int(text.size()) - 1) + 1, run.format);
            at += int(text.size());
        }
        if (step.changed())
            pendingChange = true;
    } else {
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        typingGroup = false;
        QTextCursor c(document());
        c.beginEditBlock();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        for (const rtf::Run& run : replacement.runs)
            c.insertText(withLf(run.text), charFormat(run.format));
        end = c.position();
        startLinesBetween(c, from, end);
        c.endEditBlock();
        pendingChange = true;
    }
    QTextCursor after = textCursor();
    after.setPosition(end);
    setTextCursor(after);
}

void RichTextBox::beginInsertion(const rtf::Document& content) {
    FormattedText text;
    for (const rtf::Run& run : content.runs)
        text.append(withLf(run.text), run.format);
    beginInsertion(std::move(text));
}

void RichTextBox::beginInsertion(FormattedText content) {
    dropInsertion();
    Insertion job;
    job.text = std::move(content.text);
    job.runs = std::move(content.runs);
    if (job.runs.isEmpty())
        job.runs.push_back({job.text.size(), rtf::Format()});
    job.runLeft = job.runs.first().length;
    job.position = textCursor().selectionStart();
    insertion = std::move(job);
}

QString RichTextBox::insertionText() const {
    return insertion ? insertion->text.mid(insertion->offset) : QString();
}

QVector<qsizetype> RichTextBox::insertionContinuations() const {
    QVector<qsizetype> out;
    if (!insertion || !loading)
        return out;
    const QString& text = insertion->text;
    int block = 0;
    qsizetype blockStart = 0;
    for (const SourceLines::Mark& mark : loading->marks) {
        if (!mark.continuesLine || mark.block == 0)
            continue;
        for (; block < mark.block; ++block)
            blockStart = text.indexOf(QLatin1Char('\n'), blockStart) + 1;
        if (blockStart - 1 >= insertion->offset)
            out.push_back(blockStart - 1 - insertion->offset);
    }
    return out;
}

bool RichTextBox::formatInsertion(const FormatRuns& runs) {
    if (!insertion)
        return false;
    qsizetype total = 0;
    for (const FormatRun& run : runs)
        total += run.length;
    if (total != insertion->text.size() - insertion->offset)
        return false;
    if (insertion->offset > 0) {
        insertion->text.remove(0, insertion->offset);
        insertion->offset = 0;
    }
    insertion->runs = runs;
    insertion->run = 0;
    insertion->runLeft = runs.isEmpty() ? 0 : runs.first().length;
    return true;
}

bool RichTextBox::insertMore(SliceClock& clock) {
    if (!insertion)
        return true;
    Insertion& job = *insertion;
    {
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        const QScopedValueRollback<bool> noReport(inEdit, true);
        typingGroup = false;
        QTextCursor c(document());
        if (job.started) {
            c.joinPreviousEditBlock();
        } else {
            c.beginEditBlock();
            const QTextCursor selection = textCursor();
            job.position = job.from = selection.selectionStart();
            job.toRemove = selection.selectionEnd() - job.position;
            job.started = true;
        }
        // The selection goes first, by parts too: removing many lines costs
        // as much as putting them in.
        while (job.toRemove > 0 && !clock.expired()) {
            const int part = std::min(job.toRemove, 16 * 1024);
            c.setPosition(job.position);
            c.setPosition(job.position + part, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            job.toRemove -= part;
            clock.spend(part);
        }
        // A caret where the text goes in would be pushed along with it.
        const int caret = textCursor().position();
        const bool caretAtInsertion = !textCursor().hasSelection() && caret == job.position;
        c.setPosition(job.position);
        const qsizetype partSize = 16 * 1024;
        QTextCharFormat format;
        int formatOfRun = -1;
        while (job.toRemove <= 0 && job.offset < job.text.size() && !clock.expired()) {
            // Parts of whole lines where the text allows, so a part ends a line.
            qsizetype size = std::min(partSize, job.text.size() - job.offset);
            if (job.offset + size < job.text.size()) {
                const qsizetype lineEnd =
                    job.text.lastIndexOf(QLatin1Char('\n'), job.offset + size);
                if (lineEnd >= job.offset)
                    size = lineEnd + 1 - job.offset;
            }
            for (qsizetype left = size; left > 0;) {
                while (job.runLeft == 0 && job.run + 1 < job.runs.size())
                    job.runLeft = job.runs[++job.run].length;
                if (job.runLeft == 0) // runs short of the text: the rest as the last
                    job.runLeft = left;
                const qsizetype piece = std::min(left, job.runLeft);
                if (formatOfRun != job.run) {
                    format = charFormat(job.runs[job.run].format);
                    formatOfRun = job.run;
                }
                // The document copies what goes in; no copy of our own.
                c.insertText(QString::fromRawData(job.text.constData() + job.offset, piece),
                             format);
                job.offset += piece;
                job.runLeft -= piece;
                left -= piece;
            }
            clock.spend(size);
        }
        job.position = c.position();
        const bool done = job.toRemove <= 0 && job.offset >= job.text.size();
        if (done && job.keepsUndo)
            startLinesBetween(c, job.from, job.position);
        c.endEditBlock();
        if (loading) {
            // The blocks before the last are whole: the last still grows,
            // and the blocks split from it take its format.
            const int whole = done ? loading->blockCount : document()->blockCount() - 1;
            applyLineMarks(*document(), *loading, marksApplied, whole);
            marksApplied = whole;
        }
        if (caretAtInsertion && !job.keepsUndo)
            setCursorRange(caret, caret);
    }
    if (job.toRemove > 0 || job.offset < job.text.size())
        return false;
    finishInsertion();
    return true;
}

void RichTextBox::finishInsertion() {
    const bool undoable = insertion->keepsUndo;
    const int end = insertion->position;
    insertion.reset();
    if (!undoable) {
        loading.reset();
        document()->setUndoRedoEnabled(true);
        return; // a load reports itself
    }
    reportedEdit([&] {
        pendingChange = true;
        QTextCursor after = textCursor();
        after.setPosition(end);
        setTextCursor(after);
    });
}

void RichTextBox::dropInsertion() {
    if (insertion && !insertion->keepsUndo)
        document()->setUndoRedoEnabled(true);
    insertion.reset();
    loading.reset();
}

qint64 RichTextBox::selColor() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return formatOf(currentCharFormat()).colour;
    QTextCursor first(document());
    first.setPosition(c.selectionStart() + 1);
    return formatOf(first.charFormat()).colour;
}

qint64 RichTextBox::selBackColor() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return formatOf(currentCharFormat()).backColour;
    QTextCursor first(document());
    first.setPosition(c.selectionStart() + 1);
    return formatOf(first.charFormat()).backColour;
}

namespace {

// Changes one format property over the selection (or the typing format).
// Colouring joins the undo step before it; other formatting is a step.
template <typename Change> void changeFormat(RichTextBox& box, bool colouring, Change change) {
    QTextCursor c = box.textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = box.currentCharFormat();
        change(f);
        box.setCurrentCharFormat(f);
        return;
    }
    const int from = c.selectionStart(), to = c.selectionEnd();
    QTextCursor w(box.document());
    if (colouring && box.document()->isUndoAvailable())
        w.joinPreviousEditBlock();
    else
        w.beginEditBlock();
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    QVector<Piece> pieces; // collected first: formatting merges fragments
    for (QTextBlock b = box.document()->findBlock(from); b.isValid() && b.position() < to;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int a = std::max(from, fr.position());
            const int e = std::min(to, fr.position() + fr.length());
            if (a >= e)
                continue;
            QTextCharFormat f = fr.charFormat();
            change(f);
            pieces.push_back({a, e, f});
        }
    }
    for (const Piece& piece : pieces) {
        w.setPosition(piece.from);
        w.setPosition(piece.to, QTextCursor::KeepAnchor);
        w.setCharFormat(piece.format);
    }
    w.endEditBlock();
}

} // namespace

void RichTextBox::setSelColor(qint64 colour) {
    const QScopedValueRollback<bool> ownEdit(quiet, true), formatsOnly(formatting, true);
    changeFormat(*this, true, [colour](QTextCharFormat& f) {
        if (colour < 0)
            f.clearForeground();
        else
            f.setForeground(colorFromWindows(colour));
    });
}

void RichTextBox::setSelBackColor(qint64 colour) {
    const QScopedValueRollback<bool> ownEdit(quiet, true), formatsOnly(formatting, true);
    changeFormat(*this, false, [colour](QTextCharFormat& f) {
        if (colour < 0)
            f.clearBackground();
        else
            f.setBackground(colorFromWindows(colour));
    });
}

void RichTextBox::setSelFont(const QString& family, double pointSize) {
    const QScopedValueRollback<bool> ownEdit(quiet, true), formatsOnly(formatting, true);
    changeFormat(*this, true, [&](QTextCharFormat& f) {
        f.setFontFamilies({family});
        f.setFontPointSize(pointSize);
    });
}

void RichTextBox::setBoxFont(const QFont& font) {
    setFont(font);
    document()->setDefaultFont(font);
}

qint64 RichTextBox::backColor() const {
    return windowsFromColor(palette().color(QPalette::Base));
}

void RichTextBox::setBackColor(qint64 colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colorFromWindows(colour));
    setPalette(p);
}

void RichTextBox::setTabStop(bool on) {
    tabStopOn = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// --- lines ---

int RichTextBox::lineOfBlock(int blockNumber) const {
    return blockNumber - continuedUpTo(blockNumber);
}

int RichTextBox::lineFromChar(int position) const {
    return lineOfBlock(document()->findBlock(toDocPos(std::max(0, position))).blockNumber());
}

int RichTextBox::lineIndex(int line) const {
    if (line < 0)
        line = lineFromChar(selStart());
    if (line >= lineCount())
        return -1;
    // The first block of the line: the lowest whose line number is line.
    int low = line, high = document()->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (lineOfBlock(mid) < line)
            low = mid + 1;
        else
            high = mid;
    }
    return blockStart(document()->findBlockByNumber(low));
}

int RichTextBox::lineLength(int position) const {
    const QTextBlock first = lineStartBlock(document()->findBlock(toDocPos(std::max(0, position))));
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

// Like the rich edit control's find, a match is also selected.
int RichTextBox::findText(const QString& what, int start, int end) {
    start = std::max(0, start);
    const int n = textLength();
    const int limit = end < 0 || end > n ? n : end;
    auto found = [&](int at) {
        if (at < 0 || at + what.size() > limit)
            return -1;
        setSelStart(at);
        setSelLength(int(what.size()));
        return at;
    };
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
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::Document);
    QTextDocument copy;
    copy.setDefaultFont(document()->defaultFont());
    QTextCursor(&copy).insertFragment(QTextDocumentFragment(c));
    copy.print(printer);
    return true;
}

// --- view ---

void RichTextBox::setTargetDevice(WrapMode mode, int widthPixels) {
    wrapMode = mode;
    wrapWidth = widthPixels;
    setLineWrapMode(mode == WrapMode::None ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    applyWrapWidth();
}

void RichTextBox::applyWrapWidth() {
    // Wrapping as printed: the text keeps the page's width however wide the window.
    const int right =
        wrapMode == WrapMode::FixedWidth ? std::max(0, width() - 2 * frameWidth() - wrapWidth) : 0;
    setViewportMargins(0, 0, right, 0);
}

void RichTextBox::resizeEvent(QResizeEvent* event) {
    if (wrapMode == WrapMode::None) {
        // Without wrapping a new width changes no line. The view lays out
        // every line again on a width change (and keeps a layout for each),
        // so it is told the width stayed.
        QResizeEvent sameWidth(event->size(),
                               QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QPlainTextEdit::resizeEvent(event);
    if (wrapMode == WrapMode::FixedWidth)
        applyWrapWidth();
}

void RichTextBox::setRedraw(bool on) {
    redrawOn = on;
    applyUpdates();
}

void RichTextBox::setUpdateLocked(bool locked) {
    updateLocked = locked;
    applyUpdates();
}

void RichTextBox::applyUpdates() {
    viewport()->setUpdatesEnabled(redrawOn && !updateLocked);
}

// --- files ---

void RichTextBox::fillDocument(SourceLines lines) {
    dropInsertion();
    {
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        document()->setUndoRedoEnabled(false); // also empties both stacks
        document()->clear();
    }
    // Until the next load: an undo can bring continuing blocks back.
    mayContinue = std::any_of(lines.marks.begin(), lines.marks.end(),
                              [](const SourceLines::Mark& m) { return m.continuesLine; });
    continued.clear();
    continuedKnown = false;
    Insertion job;
    job.text = lines.text; // shared with the lines, not copied
    job.runs = {{job.text.size(), rtf::Format()}};
    job.runLeft = job.text.size();
    job.keepsUndo = false;
    insertion = std::move(job);
    loading = std::move(lines);
    marksApplied = 0;
}

bool RichTextBox::loadFile(const QString& path, int fileType) {
    if (!readIntoDocument(path, fileType))
        return false;
    SliceClock all = SliceClock::unlimited();
    insertMore(all);
    reportLoaded(path);
    return true;
}

bool RichTextBox::beginLoad(const QString& path, int fileType) {
    if (!readIntoDocument(path, fileType))
        return false;
    reportLoaded(path);
    return true;
}

bool RichTextBox::readIntoDocument(const QString& path, int fileType) {
    if (fileType == 1) {
        QString contents;
        platform::SourceFormat format;
        if (!platform::readSourceFile(path, &contents, &format, &fileError))
            return false;
        SourceLines lines = splitSourceLines(contents, format.lineBreak);
        contents = QString();
        fillDocument(std::move(lines));
        sourceFormat = format;
    } else {
        QString contents;
        if (!platform::readCodePageTextFile(path, &contents, &fileError))
            return false;
        const rtf::Document parsed = rtf::read(contents);
        dropInsertion();
        const QScopedValueRollback<bool> ownEdit(quiet, true);
        document()->clear();
        QTextCursor c(document());
        for (const rtf::Run& run : parsed.runs)
            c.insertText(withLf(run.text), charFormat(run.format));
        document()->clearUndoRedoStacks();
    }
    return true;
}

void RichTextBox::reportLoaded(const QString& path) {
    loadedPath = path;
    typingGroup = false;
    pendingChange = true;
    setCursorRange(0, 0);
}

bool RichTextBox::saveFile(const QString& path, int fileType) {
    if (insertion && insertion->keepsUndo) {
        // A replacement still going in is finished first: it is one edit.
        SliceClock all = SliceClock::unlimited();
        insertMore(all);
    }
    if (fileType == 1)
        return platform::writeSourceFile(path, sourceText(), sourceFormat, &fileError);
    return platform::writeCodePageTextFile(path, textRTF(), &fileError);
}

QString RichTextBox::sourceText() const {
    if (loading) // a load still going in: all of it
        return sourceTextOf(*loading);
    return sourceTextOf(*document(), sourceFormat.lineBreak);
}

bool RichTextBox::savesInItsEncoding() const {
    return platform::fitsSourceEncoding(sourceText(), sourceFormat) &&
           (!insertion || !insertion->keepsUndo ||
            platform::fitsSourceEncoding(insertionText(), sourceFormat));
}

void RichTextBox::saveAsUtf8() {
    if (sourceFormat.encoding == platform::SourceFormat::Encoding::CodePage)
        sourceFormat.encoding = platform::SourceFormat::Encoding::Utf8;
}

// --- clipboard ---

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selText());
    const QByteArray rtfBytes = platform::encodeCodePage(selRTF());
    data->setData(QStringLiteral("text/rtf"), rtfBytes);
    data->setData(QStringLiteral("application/rtf"), rtfBytes);
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && (source->hasText() || source->hasFormat(QStringLiteral("text/rtf")) ||
                      source->hasFormat(QStringLiteral("application/rtf")));
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source)
        return;
    for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (source->hasFormat(type)) {
            replaceSelection(rtf::read(platform::decodeCodePage(source->data(type))));
            return;
        }
    }
    if (source->hasText())
        setSelText(source->text());
}

// --- notifications ---

void RichTextBox::onContentsChange(int position, int removed, int added) {
    if (!colouringOwnLine)
        lineFormats.line = -1;
    if (!formatting) {
        continuedKnown = false;
        emit textEdited(position, removed, added);
    }
    if (quiet)
        return;
    if (!inKey)
        typingGroup = false;
    if (inKey || inEdit)
        pendingChange = true;
    else
        emit Change();
}

void RichTextBox::notifySelection() {
    if (inKey || inEdit)
        return; // reported after the key (before its change) or after the edit
    const int start = selStart(), length = selLength();
    if (start == lastStart && length == lastLength)
        return;
    lastStart = start;
    lastLength = length;
    emit SelChange();
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    KeyCode code = keyCodeFromEvent(*event);
    emit KeyDown(code.keyCode, code.shift);
    if (code.keyCode == 0) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        int ascii = typed[0].unicode();
        emit KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    stepOverContinuation(event);
    // Typing stays one undo step until the caret leaves the typed run; every
    // other edit by key is a step of its own.
    const QTextCursor before = textCursor();
    const bool continues =
        printable && typingGroup && !before.hasSelection() && before.position() == typingEnd;
    QTextCursor group(document());
    if (continues)
        group.joinPreviousEditBlock();
    else
        group.beginEditBlock();
    inKey = true;
    pendingChange = false;
    // The document's own signals wait for the end of the edit step, so an
    // edit by the key shows in its sizes.
    const int editFrom = before.selectionStart(); // the cursor itself moves with the edit
    const int charactersBefore = document()->characterCount();
    const int blocksBefore = document()->blockCount();
    QPlainTextEdit::keyPressEvent(event);
    if (document()->characterCount() != charactersBefore ||
        document()->blockCount() != blocksBefore)
        startLinesBetween(group, editFrom, textCursor().position());
    group.endEditBlock();
    inKey = false;
    typingGroup = printable;
    typingEnd = textCursor().position();
    notifySelection();
    if (pendingChange) {
        pendingChange = false;
        emit Change();
    }
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
    KeyCode code = keyCodeFromEvent(*event);
    emit KeyUp(code.keyCode, code.shift);
    QPlainTextEdit::keyReleaseEvent(event);
}

} // namespace editor
