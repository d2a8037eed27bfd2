#pragma once

#include <QString>
#include <QStringView>

namespace documents {

// The column (from 1) after the text before the caret on its line, a tab
// reaching the next tab stop of tabWidth characters, as peers count it.
int caretColumn(QStringView beforeCaret, int tabWidth);
// "Ln 1105, Col 10".
QString caretPlaceText(int line, int column);

// What the Go to Line box holds: a line from 1 to lineCount (a number past
// either end is taken to it), or a word on why it cannot be gone to.
struct LineRequest {
    bool ok = false;
    int line = 0;
    QString problem;
};
LineRequest lineRequest(const QString& typed, int lineCount);

} // namespace documents
