#pragma once

#include "platform/TextFile.h"

#include <QString>
#include <vector>

class QTextDocument;

namespace editor {

// A source file's text as the editor's document holds it, and what it takes
// to write each line back exactly as it was read. The document knows only
// one kind of line break and keeps U+2029, U+FDD0 and U+FDD1 for its own
// structure, so each line's own break and those characters are kept on the
// line's block, where a split hands them on to the new line.
struct SourceLines {
    using LineBreak = platform::SourceFormat::LineBreak;

    // A line that needs more than the default break and plain text.
    struct Mark {
        int line = 0;
        bool ownBreak = false;
        LineBreak lineBreak = LineBreak::LF;
        // The file's characters behind the line's stand-ins, in order; empty
        // when the line held none of them.
        QString originals;
    };

    QString text; // the lines joined by "\n", stand-ins in place
    int lineCount = 1;
    LineBreak defaultBreak = LineBreak::LF;
    std::vector<Mark> marks; // by line, ascending
};

// Splits decoded file text (its breaks as they are) into the document's form.
// Breaks other than defaultBreak are marked; so is every line that holds a
// character the document cannot keep.
SourceLines splitSourceLines(const QString& decoded, SourceLines::LineBreak defaultBreak);

// Puts the marks of lines [firstLine, endLine) on the blocks of those numbers,
// without an undo step; a filling in slices calls it after each slice.
void applyLineMarks(QTextDocument& document, const SourceLines& lines, int firstLine, int endLine);

// The text to write: every line with its own break (the last one has none)
// and its own characters; a line without a mark gets defaultBreak.
QString sourceTextOf(const QTextDocument& document, SourceLines::LineBreak defaultBreak);

} // namespace editor
