#include "editor/LinePlace.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace editor {

LinePlace::LinePlace(const QTextDocument& document, int position) {
    const QTextBlock line = document.findBlock(position);
    block = line.blockNumber();
    column = position - line.position();
    before = line.text();
}

int LinePlace::now(const QTextDocument& document, int prefixColumn, bool keepBefore) const {
    const QTextBlock line = document.findBlockByNumber(block);
    if (!line.isValid())
        return document.characterCount() - 1;
    const int grown = int(line.text().size() - before.size());
    int at = column;
    if (grown > 0 && (column > prefixColumn || (column == prefixColumn && !keepBefore)))
        at = column + grown;
    else if (grown < 0 && column > prefixColumn)
        at = std::max(prefixColumn, column + grown);
    return line.position() + std::clamp(at, 0, line.length() - 1);
}

} // namespace editor
