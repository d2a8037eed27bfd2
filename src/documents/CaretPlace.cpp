/*
 * Works out the caret's column, the text that shows it, and the line meant by what was typed. The
 * functions keep no state and work only on their arguments.
 */
#include "documents/CaretPlace.h"

namespace documents {

int caretColumn(QStringView beforeCaret, int tabWidth) {
    const int width = qMax(1, tabWidth);
    int column = 0;
    for (QChar c : beforeCaret) {
        // With a tab width of 4, "ab" and a tab go from column 2 to (2 / 4 + 1) * 4 = 4, so the
        // result is 5.
        if (c == QLatin1Char('\t'))
            column = (column / width + 1) * width;
        else if (!c.isLowSurrogate()) // a pair is one character
            ++column;
    }
    return column + 1;
}

QString caretPlaceText(int line, int column) {
    return QStringLiteral("Ln %1, Col %2").arg(line).arg(column);
}

LineRequest lineRequest(const QString& typed, int lineCount) {
    LineRequest request;
    const QString text = typed.trimmed();
    const qsizetype digitsFrom = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
    // A sign alone, like an empty text, is not a number.
    bool number = text.size() > digitsFrom;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        number = number && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    if (!number) {
        request.problem = text.isEmpty() ? QStringLiteral("Type a line number.")
                                         : QStringLiteral("Only digits make a line number.");
        return request;
    }
    const int last = qMax(1, lineCount);
    bool fits = false;
    // For 50 lines, "0" and "-3" give 1 and "99" gives 50; the sign decides when the value
    // overflows.
    const qlonglong value = text.toLongLong(&fits);
    request.ok = true;
    if (!fits) // more digits than any number holds
        request.line = text.startsWith('-') ? 1 : last;
    else
        request.line = int(qBound(1LL, value, qlonglong(last)));
    return request;
}

} // namespace documents
