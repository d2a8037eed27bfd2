#include "search/DocumentReplace.h"

#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace search {

QString documentText(const srcText& code) {
    return code.RTFBox()->document()->toRawText();
}

bool replaceMatches(srcText& code, const QVector<qsizetype>& positions, qsizetype length,
                    const QString& with) {
    editor::RichTextBox& box = *code.RTFBox();
    if (code.PassRunning() || box.isReadOnly())
        return false;
    if (positions.isEmpty())
        return true;
    const editor::RichTextBox::EditStep step(box);
    QTextCursor cursor(box.document());
    // From the end, so the places still to come do not move.
    for (auto at = positions.crbegin(); at != positions.crend(); ++at) {
        cursor.setPosition(int(*at) + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(int(*at));
        cursor.setPosition(int(*at + length), QTextCursor::KeepAnchor);
        cursor.insertText(with, format);
    }
    return true;
}

} // namespace search
