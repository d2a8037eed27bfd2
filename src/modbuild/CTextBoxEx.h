#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The line buffer: answers line questions about a text the way a multi-line
// text box does. Lines end in CR LF (or LF alone); a text with n line breaks
// has n + 1 lines, so an empty text is one empty line.
class CTextBoxEx {
public:
    void setText(const QString& text);
    const QString& text() const { return buffer; }

    int LineCount() const;
    // Where the line starts; nothing when the index is not below LineCount.
    std::optional<int> GetCharFromLine(int line) const;
    // The length of the line holding that character position, break excluded.
    int LineLen(int charPos) const;
    // The line without its break; empty past the last line.
    QString GetLine(int line) const;

private:
    int lineHolding(int charPos) const;
    int lengthOfLine(int line) const;

    QString buffer;
    QVector<int> lineStarts{0};
};
