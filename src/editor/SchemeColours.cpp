/*
 * Maps the document's stored colours to those of a scheme at paint time. setScheme puts the
 * background, text and selection colours into the box's palette and drops the layout formats made
 * for the earlier scheme. The event filter on the viewport then fills in the blocks in view before
 * a paint, unless the scheme shows colours as stored. Blocks out of view get theirs once they are
 * scrolled to.
 */
#include "editor/SchemeColours.h"

#include "editor/LayoutRelease.h"
#include "editor/RichTextBox.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTextLayout>
#include <utility>
#include <vector>

namespace editor {

namespace {

// A property can be present and still hold a brush of style NoBrush, whose colour means nothing;
// mapping it would paint a colour the text never had.
bool hasBrush(const QTextCharFormat& format, QTextFormat::Property property) {
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

} // namespace

SchemeColours::SchemeColours(RichTextBox& b) : QObject(&b), box(b) {
    // The formats are set just before the lines are drawn.
    box.viewport()->installEventFilter(this);
    setScheme(current);
}

void SchemeColours::setScheme(const ColourScheme& scheme) {
    current = scheme;
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, scheme.background);
    palette.setColor(QPalette::Text, scheme.text);
    // Fallback colours come from the application's palette, since the box's own may still hold the
    // previous scheme's selection colours.
    const QPalette desktop = QApplication::palette();
    palette.setColor(QPalette::Highlight, scheme.selection.isValid()
                                              ? scheme.selection
                                              : desktop.color(QPalette::Highlight));
    palette.setColor(QPalette::HighlightedText, scheme.selectedText.isValid()
                                                    ? scheme.selectedText
                                                    : desktop.color(QPalette::HighlightedText));
    box.setPalette(palette);
    // Needed even when the new scheme shows colours as stored: the event filter then skips the
    // blocks, so nothing else would take the old formats away.
    forgetShown();
    box.viewport()->update();
}

bool SchemeColours::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the box calls no one while it is being destroyed.
    if (event->type() == QEvent::Paint && !current.showsAsStored() && watched == box.viewport())
        showLinesInView();
    return false;
}

void SchemeColours::showLinesInView() {
    const QTextBlock last = box.cursorForPosition(QPoint(0, box.viewport()->height())).block();
    for (QTextBlock block = box.cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        showBlock(block);
        if (block == last)
            break;
    }
}

// Text without a brush of its own gets no range and so follows the palette. The ranges are rebuilt
// at each paint but set only if they differ, otherwise every paint would lay the block out again.
void SchemeColours::showBlock(const QTextBlock& block) {
    QList<QTextLayout::FormatRange> wanted;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat stored = fragment.charFormat();
        QTextLayout::FormatRange range;
        if (hasBrush(stored, QTextFormat::ForegroundBrush))
            range.format.setForeground(
                current.shownText(windowsFromColor(stored.foreground().color())));
        if (hasBrush(stored, QTextFormat::BackgroundBrush))
            range.format.setBackground(
                current.shownBackground(windowsFromColor(stored.background().color())));
        if (range.format.properties().isEmpty())
            continue;
        // Layout ranges count from the start of the block, fragments from the start of the
        // document: a fragment at 104 in a block at 100 starts at 4.
        range.start = fragment.position() - block.position();
        range.length = fragment.length();
        wanted.push_back(range);
    }
    QTextLayout* layout = block.layout();
    const QList<QTextLayout::FormatRange> had = layout->formats();
    if (had == wanted)
        return;
    layout->setFormats(wanted);
    // Laid out again now, before it is drawn, and reported to no one: the
    // document's text and formats are the same.
    box.document()->markContentsDirty(block.position(), block.length());
}

// Only blocks with a layout can carry formats of ours; a layout dropped
// took its formats with it.
void SchemeColours::forgetShown() {
    // Collected first and marked dirty after the walk, so that no layout is redone while
    // forEachLayout is still going over them.
    std::vector<std::pair<int, int>> shown;
    LayoutRelease::forEachLayout(*box.document(),
                                 [&](int position, int length, QTextLayout& layout) {
                                     if (!layout.formats().isEmpty()) {
                                         layout.clearFormats();
                                         shown.emplace_back(position, length);
                                     }
                                 });
    for (const auto& [position, length] : shown)
        box.document()->markContentsDirty(position, length);
}

} // namespace editor
