/*
 * Joins the editor's blocks into one string for searching and maps positions in it back to the
 * document. Each separator left out is recorded by its place in both texts, so a binary search
 * gives the offset. The records fit only the text they were built from, so a DocumentText has to
 * be built anew after an edit.
 */
#include "search/DocumentReplace.h"

#include "editor/RichTextBox.h"
#include "editor/SourceLines.h"
#include "editor/srcText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace search {

DocumentText::DocumentText(const srcText& code) {
    const editor::RichTextBox& box = *code.RTFBox();
    const QTextDocument& document = *box.document();
    if (box.continuationStarts().empty()) {
        joined = document.toRawText();
        return;
    }
    const QString raw = document.toRawText();
    joined.reserve(raw.size());
    qsizetype from = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!editor::continuesLine(block))
            continue;
        const int separator = block.position() - 1;
        joined += QStringView(raw).mid(from, separator - from);
        separators.push_back(separator);
        joins.push_back(joined.size());
        from = separator + 1;
    }
    joined += QStringView(raw).mid(from);
}

// With "abc" and "def" as two blocks of one line, the separator at 3 is left out: a match starting
// at 3 begins at document position 4, one ending at 3 ends at 3.
int DocumentText::startInDocument(qsizetype at) const {
    return int(at + (std::upper_bound(joins.begin(), joins.end(), at) - joins.begin()));
}

int DocumentText::endInDocument(qsizetype at) const {
    return int(at + (std::lower_bound(joins.begin(), joins.end(), at) - joins.begin()));
}

qsizetype DocumentText::fromDocument(int docPos) const {
    return docPos -
           (std::lower_bound(separators.begin(), separators.end(), docPos) - separators.begin());
}

bool replaceMatches(srcText& code, const DocumentText& text, const QVector<qsizetype>& positions,
                    qsizetype length, const QString& with) {
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(size_t(positions.size()));
    for (qsizetype at : positions)
        ranges.emplace_back(text.startInDocument(at), text.endInDocument(at + length));
    return code.ReplaceRanges(ranges, with);
}

} // namespace search
