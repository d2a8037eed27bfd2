#include "editor/RichTextBox.h"

#include "editor/KeyCodes.h"
#include "editor/SourceLines.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPagedPaintDevice>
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

QVector<rtf::Format> formatsPerCharacter(const rtf::Document& document) {
    QVector<rtf::Format> out;
    for (const rtf::Run& run : document.runs)
        out.insert(out.size(), withLf(run.text).size(), run.format);
    return out;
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
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

void RichTextBox::setText(const QString& text) {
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

rtf::Document RichTextBox::range(int from, int to) const {
    rtf::Document out;
    out.fontName = document()->defaultFont().family();
    out.fontPointSize = document()->defaultFont().pointSizeF();
    auto append = [&out](const QString& text, const rtf::Format& format) {
        if (!out.runs.isEmpty() && out.runs.back().format == format)
            out.runs.back().text += text;
        else
            out.runs.push_back({text, format});
    };
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int a = std::max(from, fragment.position());
            const int b = std::min(to, fragment.position() + fragment.length());
            if (a < b)
                append(fragment.text().mid(a - fragment.position(), b - a),
                       formatOf(fragment.charFormat()));
        }
        const int breakPos = block.position() + block.length() - 1;
        if (breakPos >= from && breakPos < to && !(mayContinue && continuesLine(block.next())))
            append(QStringLiteral("\n"),
                   out.runs.isEmpty() ? rtf::Format() : out.runs.back().format);
    }
    return out;
}

rtf::Document RichTextBox::content() const {
    return range(0, document()->characterCount() - 1);
}

QString RichTextBox::textRTF() const {
    return rtf::write(content());
}

void RichTextBox::setTextRTF(const QString& rtfText) {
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
    if (editDepth > 0 && --editDepth == 0)
        stepCursor.endEditBlock();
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
    const bool hadUndo = document()->isUndoAvailable();
    QTextCursor c(document());
    quiet = true;
    int end = from + int(newText.size());
    if (newText.compare(oldText, Qt::CaseInsensitive) == 0 && newText.size() == oldText.size()) {
        // Colouring: same text, new formats and perhaps a new spelling. Only
        // what differs is touched, in the undo step of the edit before.
        const QVector<rtf::Format> have = formatsPerCharacter(range(from, to));
        const QVector<rtf::Format> want = formatsPerCharacter(replacement);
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
        bool started = false;
        for (int i = 0; i < newText.size();) {
            if (have[i] == want[i] && newText[i] == oldText[i]) {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < newText.size() && want[j] == want[i] &&
                   (have[j] != want[j] || newText[j] != oldText[j]))
                ++j;
            if (!started) {
                if (hadUndo)
                    c.joinPreviousEditBlock();
                else
                    c.beginEditBlock();
                started = true;
            }
            const QTextCharFormat format = charFormat(want[i]);
            for (int k = i; k < j; ++k) {
                if (newText[k] != oldText[k]) {
                    c.setPosition(docAt(k));
                    c.setPosition(docAt(k) + 1, QTextCursor::KeepAnchor);
                    c.insertText(QString(newText[k]), format);
                }
            }
            c.setPosition(docAt(i));
            c.setPosition(docAt(j - 1) + 1, QTextCursor::KeepAnchor);
            c.setCharFormat(format);
            i = j;
        }
        if (started) {
            c.endEditBlock();
            if (!hadUndo && editDepth == 0)
                document()->clearUndoRedoStacks(QTextDocument::UndoStack);
            pendingChange = true;
        }
    } else {
        typingGroup = false;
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
    quiet = false;
    QTextCursor after = textCursor();
    after.setPosition(end);
    setTextCursor(after);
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
    quiet = true;
    changeFormat(*this, true, [colour](QTextCharFormat& f) {
        if (colour < 0)
            f.clearForeground();
        else
            f.setForeground(colorFromWindows(colour));
    });
    quiet = false;
}

void RichTextBox::setSelBackColor(qint64 colour) {
    quiet = true;
    changeFormat(*this, false, [colour](QTextCharFormat& f) {
        if (colour < 0)
            f.clearBackground();
        else
            f.setBackground(colorFromWindows(colour));
    });
    quiet = false;
}

void RichTextBox::setSelFont(const QString& family, double pointSize) {
    quiet = true;
    changeFormat(*this, true, [&](QTextCharFormat& f) {
        f.setFontFamilies({family});
        f.setFontPointSize(pointSize);
    });
    quiet = false;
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
    const QString all = text();
    const int limit = end < 0 || end > all.size() ? int(all.size()) : end;
    const int at = all.indexOf(what, std::max(0, start), Qt::CaseInsensitive);
    if (at < 0 || at + what.size() > limit)
        return -1;
    setSelStart(at);
    setSelLength(int(what.size()));
    return at;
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

bool RichTextBox::loadFile(const QString& path, int fileType) {
    if (fileType == 1) {
        QString contents;
        platform::SourceFormat format;
        if (!platform::readSourceFile(path, &contents, &format, &fileError))
            return false;
        const SourceLines lines = splitSourceLines(contents, format.lineBreak);
        contents.clear();
        quiet = true;
        document()->setPlainText(lines.text);
        applyLineMarks(*document(), lines, 0, lines.blockCount);
        quiet = false;
        // Until the next load: an undo can bring continuing blocks back.
        mayContinue = std::any_of(lines.marks.begin(), lines.marks.end(),
                                  [](const SourceLines::Mark& m) { return m.continuesLine; });
        continued.clear();
        continuedKnown = false;
        sourceFormat = format;
    } else {
        QString contents;
        if (!platform::readCodePageTextFile(path, &contents, &fileError))
            return false;
        const rtf::Document parsed = rtf::read(contents);
        quiet = true;
        document()->clear();
        QTextCursor c(document());
        for (const rtf::Run& run : parsed.runs)
            c.insertText(withLf(run.text), charFormat(run.format));
        document()->clearUndoRedoStacks();
        quiet = false;
    }
    loadedPath = path;
    typingGroup = false;
    pendingChange = true;
    setCursorRange(0, 0);
    return true;
}

bool RichTextBox::saveFile(const QString& path, int fileType) {
    if (fileType == 1)
        return platform::writeSourceFile(path, sourceText(), sourceFormat, &fileError);
    return platform::writeCodePageTextFile(path, textRTF(), &fileError);
}

QString RichTextBox::sourceText() const {
    return sourceTextOf(*document(), sourceFormat.lineBreak);
}

bool RichTextBox::savesInItsEncoding() const {
    return platform::fitsSourceEncoding(sourceText(), sourceFormat);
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

void RichTextBox::onContentsChange(int, int, int) {
    continuedKnown = false;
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
