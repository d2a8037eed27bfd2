#include "modbuild/CTextBoxEx.h"

#include <algorithm>

void CTextBoxEx::setText(const QString& text) {
    buffer = text;
    lineStarts = {0};
    for (int i = 0; i < buffer.size(); ++i) {
        if (buffer[i] == '\n')
            lineStarts.append(i + 1);
    }
}

int CTextBoxEx::LineCount() const {
    return lineStarts.size();
}

std::optional<int> CTextBoxEx::GetCharFromLine(int line) const {
    if (line < 0 || line >= LineCount())
        return std::nullopt;
    return lineStarts[line];
}

int CTextBoxEx::lineHolding(int charPos) const {
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), charPos);
    return std::max<int>(0, int(after - lineStarts.begin()) - 1);
}

int CTextBoxEx::lengthOfLine(int line) const {
    const int start = lineStarts[line];
    if (line + 1 == LineCount())
        return buffer.size() - start;
    int end = lineStarts[line + 1] - 1; // at the LF
    if (end > start && buffer[end - 1] == '\r')
        --end;
    return end - start;
}

int CTextBoxEx::LineLen(int charPos) const {
    return lengthOfLine(lineHolding(charPos));
}

QString CTextBoxEx::GetLine(int line) const {
    const std::optional<int> start = GetCharFromLine(line);
    if (!start)
        return QString();
    return buffer.mid(*start, lengthOfLine(line));
}
