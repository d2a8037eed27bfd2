// Edit and colour steps, and the formats of the selection and the box.
#include "editor/RichTextBox.h"

#include "editor/RichTextBoxParts.h"

#include <QFont>
#include <QPalette>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace editor {

using namespace box_parts;

// Groups the box's edits and colour changes into undo steps and changes the formats of the
// selection and of the whole box. Edit steps nest by a depth counter around one shared cursor,
// while a ColourStep joins the undo step before it and holds three flags of the box so that its
// changes go unreported. Its recolour works from the formats cached for one line and touches only
// the stretches that differ. The selection setters go through changeFormat, which keeps the
// properties it isn't asked to change.
void RichTextBox::beginEditStep() {
    if (editDepth++ == 0) {
        // Begun at the caret, so that an undo brings the caret back there.
        stepCursor = textCursor();
        stepCursor.beginEditBlock();
    }
}

void RichTextBox::endEditStep() {
    // An end without a begin is ignored, and only the outermost end closes the block: with two
    // nested steps the depth goes 2, 1, 0 and the block closes at 0.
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
    // The block closes while the three flags are still set, since members are destroyed after this
    // body; the document's change signal therefore still counts as the box's own colouring.
    cursor.endEditBlock();
    // With nothing to join, colouring keeps no undo step of its own.
    if (anyChange && !hadUndo && box.editDepth == 0)
        box.document()->clearUndoRedoStacks(QTextDocument::UndoStack);
}

// The positions kept are the document's, with textEnd on the block's separator, which length()
// counts: a block at 100 holding abc has length 4 and textEnd 103. The fragments come in order
// without gaps, so the pieces are sorted as the search in recolour needs.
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

// Neighbouring pieces that differ are gathered into one stretch, which is applied when a piece
// already in the format, or the end, is reached. With pieces 0-4 blue, 4-5 black and 5-9 red,
// recolouring 0 to 9 black applies 0-4 and 5-9.
void RichTextBox::ColourStep::recolour(int docFrom, int docTo, const rtf::Format& format) {
    LineFormats& known = box.lineFormats;
    int differsFrom = -1;
    for (int at = docFrom; at < docTo;) {
        // The cache holds the formats from before the colouring, so a position below validFrom,
        // already passed over, needs the line read again.
        if (known.line < 0 || at < known.validFrom || at > known.textEnd)
            box.readLineFormats(at, formatsByIndex);
        // Skipped without ending an open stretch, so a stretch over two lines takes the break in.
        // This also keeps an empty line, which has no pieces, from reaching the search below.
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

qint64 RichTextBox::selColor() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return formatOf(currentCharFormat()).colour;
    // A cursor's charFormat is that of the character before it, so the position one past the start
    // reads the first selected character: for a selection from 5 that is 6.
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
    QTextCursor w = c; // an undo brings the caret back to it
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
            // Cut to the selection: with 5 to 12 selected, a fragment from 3 to 8 gives the piece
            // 5 to 8.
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

// The two flags keep the change from being reported as an edit. colouringOwnLine is not set here,
// so outside a ColourStep the cached line formats are forgotten.
void RichTextBox::setSelColor(qint64 colour) {
    const QScopedValueRollback<bool> ownEdit(quiet, true), formatsOnly(formatting, true);
    changeFormat(*this, true, [colour](QTextCharFormat& f) {
        if (colour < 0)
            f.clearForeground();
        else
            f.setForeground(colorFromWindows(colour));
    });
}

// Unlike the text colour, this passes false for colouring, so on a selection it does not join the
// undo step before it.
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
    textFont = font;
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
    // StrongFocus takes the focus by Tab as well as by a click, ClickFocus by a click only.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace editor
