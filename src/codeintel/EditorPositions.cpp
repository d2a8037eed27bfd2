/*
 * Converts between character positions in an editor and lines and columns counted from zero, and
 * gives each file path one spelling.
 */
#include "codeintel/EditorPositions.h"

#include "editor/RichTextBox.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace codeintel {

TextPosition textPositionAt(const editor::RichTextBox& box, int position) {
    const int line = box.lineFromChar(position);
    const int start = box.lineIndex(line);
    return {line, std::max(0, position - start)};
}

int characterPosition(const editor::RichTextBox& box, TextPosition at) {
    if (at.line < 0)
        return 0;
    if (at.line >= box.lineCount())
        return box.textLength();
    const int start = box.lineIndex(at.line);
    // On a line starting at 20 with length 5, column 9 gives 25.
    return start + std::clamp(at.column, 0, box.lineLength(start));
}

int documentPosition(const editor::RichTextBox& box, TextPosition at) {
    return box.toDocPos(characterPosition(box, at));
}

QString canonicalPath(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; the cleaned absolute path
    // stands in.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

} // namespace codeintel
