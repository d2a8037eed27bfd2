#pragma once

#include "platform/TextFile.h"

#include <QString>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace editor {

// A source file's text as the editor's document holds it, and what it takes
// to write each line back exactly as it was read. The document knows only
// one kind of line break and keeps U+2029, U+FDD0 and U+FDD1 for its own
// structure, so each line's own break and those characters are kept on the
// line's block, where a split hands them on to the new line.
//
// A very long line would be laid out and shaped whole at every paint, so it
// is held as several blocks: the first starts the line, the others continue
// it. Their separators are no line breaks: they count for no position and
// are never written.
struct SourceLines {
    using LineBreak = platform::SourceFormat::LineBreak;

    // A block that needs more than the default break and plain text.
    struct Mark {
        int block = 0;
        bool continuesLine = false;
        bool ownBreak = false;
        LineBreak lineBreak = LineBreak::LF;
        // The file's characters behind the block's stand-ins, in order; empty
        // when it held none of them.
        QString originals;
    };

    QString text; // the blocks joined by "\n", stand-ins in place
    int blockCount = 1;
    LineBreak defaultBreak = LineBreak::LF;
    std::vector<Mark> marks; // by block, ascending
};

// Lines longer than this are held as blocks of kContinuedBlockLength.
inline constexpr int kLongLine = 4000;
inline constexpr int kContinuedBlockLength = 1000;

// Splits decoded file text (its breaks as they are) into the document's form.
// Breaks other than defaultBreak are marked; so is every block that holds a
// character the document cannot keep, and every block that continues a line.
SourceLines splitSourceLines(const QString& decoded, SourceLines::LineBreak defaultBreak);

// Puts the marks of blocks [firstBlock, endBlock) on the document's blocks of
// those numbers, without an undo step; a filling in slices calls it after
// each slice.
void applyLineMarks(QTextDocument& document, const SourceLines& lines, int firstBlock,
                    int endBlock);

// The text to write: every line with its own break (the last one has none)
// and its own characters; a line without a mark gets defaultBreak.
QString sourceTextOf(const QTextDocument& document, SourceLines::LineBreak defaultBreak);
// The same from the lines themselves, before they are in a document.
QString sourceTextOf(const SourceLines& lines);

// Whether the block continues the line of the block before it.
bool continuesLine(const QTextBlock& block);
// Makes the block start a line of its own (after a break the user typed),
// the block before it ending with the break of the line it was cut from;
// through the cursor, so it joins the cursor's edit step.
void startLineAt(QTextCursor& cursor, const QTextBlock& block);

} // namespace editor
