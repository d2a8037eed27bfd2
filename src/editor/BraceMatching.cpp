/*
 * Finds the partner of the brace beside the caret and hands both to the box as coloured marks.
 * Caret moves, edits and changed settings only set a stale flag; the next paint of the viewport
 * sees it in eventFilter() and runs refresh(), so many changes between two paints cost one search.
 * The search reads lines through codeBraces(), which needs to know whether a line begins inside a
 * block comment; startsInComment() works that out from earlier lines.
 */
#include "editor/BraceMatching.h"

#include "editor/RichTextBox.h"

#include <QEvent>
#include <QTextBlock>
#include <algorithm>
#include <vector>

namespace editor {

namespace {

// Counts nested braces of one kind until the one that closes the first.
class Nesting {
public:
    Nesting(QChar inner, QChar outer) : inner(inner), outer(outer) {}
    // Inner is the brace the search started from, outer its partner. From the first brace of
    // "(a(b)c)", the second "(" raises depth to 1, the first ")" takes it back to 0, and the last
    // ")" meets 0 and is the partner. An instance is spent once this returns true, as depth is
    // then -1.
    bool closes(QChar c) {
        if (c == inner)
            ++depth;
        else if (c == outer && depth-- == 0)
            return true;
        return false;
    }

private:
    QChar inner, outer;
    int depth = 0;
};

} // namespace

BraceMatching::BraceMatching(RichTextBox& b, RulesOf rules)
    : QObject(&b), box(b), rulesOf(std::move(rules)) {
    box.viewport()->installEventFilter(this);
    connect(&box, &QPlainTextEdit::cursorPositionChanged, this, [this] { stale = true; });
    // An edit can add or remove a partner far from the caret without moving it.
    connect(box.document(), &QTextDocument::contentsChange, this, [this] { stale = true; });
}

void BraceMatching::setColours(const QColor& m, const QColor& u, const QColor& t) {
    matched = m;
    unmatched = u;
    text = t;
    stale = true;
    // The stale flag is acted on only in a paint, so one has to be asked for here.
    box.viewport()->update();
}

void BraceMatching::setShown(bool shown) {
    isShown = shown;
    stale = true;
    box.viewport()->update();
}

bool BraceMatching::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the box calls no one while it is being destroyed.
    if (event->type() == QEvent::Paint && stale && watched == box.viewport())
        refresh();
    // False lets the paint go on to the box, which then draws with the new marks.
    return false;
}

void BraceMatching::refresh() {
    stale = false;
    const Match match = isShown ? find() : Match();
    QList<QTextEdit::ExtraSelection> marks;
    auto mark = [&](int position, const QColor& colour) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(box.document());
        s.cursor.setPosition(position);
        s.cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        s.format.setBackground(colour);
        if (text.isValid())
            s.format.setForeground(text);
        marks.push_back(s);
    };
    if (match.brace >= 0) {
        mark(match.brace, match.partner >= 0 ? matched : unmatched);
        if (match.partner >= 0)
            mark(match.partner, matched);
    }
    // Called with an empty list too, when marks are off or nothing was found, since nothing else
    // here takes the old ones away.
    box.selectionLayers().set(SelectionLayer::Braces, marks);
}

BraceMatching::Match BraceMatching::find() const {
    const QTextCursor caret = box.textCursor();
    const QTextBlock block = caret.block();
    const int column = caret.position() - block.position();
    const BraceRules rules = rulesOf();
    const LineBraces line = codeBraces(block.text(), startsInComment(block, rules), rules);
    const auto at = [&](int c) {
        return std::find_if(line.braces.cbegin(), line.braces.cend(),
                            [c](const LineBraces::Brace& b) { return b.column == c; });
    };
    // The brace after the caret sits at the caret's own column, the one before it at column - 1.
    // With the caret between the braces of "f()", column is 2 and the ")" is taken. At column 0
    // the second lookup asks for -1 and finds nothing.
    auto brace = at(column);
    if (brace == line.braces.cend())
        brace = at(column - 1);
    if (brace == line.braces.cend())
        return {};
    const int index = int(brace - line.braces.cbegin());
    // Tells the two meanings of -1 apart: the text ended without a partner, or the search gave up
    // at its limit.
    bool reachedEdge = false;
    const int partner = isOpeningBrace(brace->brace)
                            ? forward(block, line, index, rules, &reachedEdge)
                            : backward(block, line, index, rules, &reachedEdge);
    if (partner < 0 && !reachedEdge)
        return {}; // too far to know
    return {block.position() + brace->column, partner};
}

int BraceMatching::forward(const QTextBlock& block, const LineBraces& line, int from,
                           const BraceRules& rules, bool* reachedEnd) const {
    const QChar open = line.braces[from].brace;
    Nesting nesting(open, partnerBrace(open));
    for (int i = from + 1; i < line.braces.size(); ++i)
        if (nesting.closes(line.braces[i].brace))
            return block.position() + line.braces[i].column;
    // The comment state is carried from line to line, so startsInComment() is needed only for the
    // caret's line.
    bool comment = line.endsInComment;
    QTextBlock b = block.next();
    for (int looked = 0; b.isValid() && looked < searchLines; ++looked, b = b.next()) {
        const LineBraces next = codeBraces(b.text(), comment, rules);
        for (const LineBraces::Brace& brace : next.braces)
            if (nesting.closes(brace.brace))
                return b.position() + brace.column;
        comment = next.endsInComment;
    }
    *reachedEnd = !b.isValid();
    return -1;
}

int BraceMatching::backward(const QTextBlock& block, const LineBraces& line, int from,
                            const BraceRules& rules, bool* reachedStart) const {
    const QChar close = line.braces[from].brace;
    // One counter serves the brace's own line and every stretch before it, so depth carries over
    // between them.
    Nesting nesting(close, partnerBrace(close));
    for (int i = from - 1; i >= 0; --i)
        if (nesting.closes(line.braces[i].brace))
            return block.position() + line.braces[i].column;
    // Back by stretches of lines, each read forward from the state at its start.
    const int stretch = 256;
    QTextBlock end = block;
    int left = searchLines;
    while (left > 0 && end.previous().isValid()) {
        QTextBlock start = end;
        int lines = 0;
        while (lines < std::min(stretch, left) && start.previous().isValid()) {
            start = start.previous();
            ++lines;
        }
        left -= lines;
        std::vector<int> positions;
        std::vector<QChar> braces;
        bool comment = startsInComment(start, rules);
        for (QTextBlock b = start; b != end; b = b.next()) {
            const LineBraces read = codeBraces(b.text(), comment, rules);
            for (const LineBraces::Brace& brace : read.braces) {
                positions.push_back(b.position() + brace.column);
                braces.push_back(brace.brace);
            }
            comment = read.endsInComment;
        }
        // The braces were gathered in reading order, but nesting must be counted outwards from the
        // caret, nearest first.
        for (size_t i = braces.size(); i-- > 0;)
            if (nesting.closes(braces[i]))
                return positions[i];
        end = start;
    }
    *reachedStart = !end.previous().isValid();
    return -1;
}

// From the nearest earlier line with a comment marker that ends the same way
// whatever state it starts in, through the marker lines after it; lines
// without markers leave the state as it is.
bool BraceMatching::startsInComment(const QTextBlock& block, const BraceRules& rules) const {
    if (!rules.blockComments)
        return false;
    std::vector<QTextBlock> undecided;
    bool state = false; // the text's start, or too far back to know: code
    QTextBlock b = block.previous();
    for (int looked = 0; b.isValid() && looked < searchLines; ++looked, b = b.previous()) {
        const QString text = b.text();
        if (!hasCommentMarkers(text))
            continue;
        const bool fromCode = codeBraces(text, false, rules).endsInComment;
        if (fromCode == codeBraces(text, true, rules).endsInComment) {
            state = fromCode;
            break;
        }
        undecided.push_back(b);
    }
    // Lines were added nearest first, so going through them in reverse replays them in text order.
    for (auto it = undecided.crbegin(); it != undecided.crend(); ++it)
        state = codeBraces(it->text(), state, rules).endsInComment;
    return state;
}

} // namespace editor
