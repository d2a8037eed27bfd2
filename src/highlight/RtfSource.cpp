#include "highlight/RtfSource.h"

#include "editor/RtfCodec.h"

#include <algorithm>

namespace highlight {

namespace {

bool isLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isHexDigit(QChar c) {
    return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

struct Lexeme {
    int end = 0;
    bool controlWord = false;
    QStringView name;
};

// The token that starts at i, read as the RTF reader reads it.
Lexeme tokenAt(QStringView s, int i) {
    const int n = int(s.size());
    Lexeme t;
    t.end = i + 1;
    if (s[i] != QLatin1Char('\\') || i + 1 >= n)
        return t;
    const QChar next = s[i + 1];
    if (next == QLatin1Char('\'')) {
        int j = i + 2;
        while (j < n && j < i + 4 && isHexDigit(s[j]))
            ++j;
        t.end = j;
        return t;
    }
    if (!isLetter(next)) {
        t.end = i + 2;
        return t;
    }
    int j = i + 1;
    while (j < n && isLetter(s[j]))
        ++j;
    t.controlWord = true;
    t.name = s.mid(i + 1, j - i - 1);
    if (j + 1 < n && s[j] == QLatin1Char('-') && isDigit(s[j + 1]))
        ++j;
    const int digitsFrom = j;
    while (j < n && isDigit(s[j]))
        ++j;
    const bool hasParameter = j > digitsFrom;
    if (j < n && s[j] == QLatin1Char(' '))
        ++j; // the delimiter belongs to the word
    // A Unicode character's stand-in is skipped by readers: it goes with it.
    if (t.name == QLatin1String("u") && hasParameter && j < n && s[j] != QLatin1Char('\\') &&
        s[j] != QLatin1Char('{') && s[j] != QLatin1Char('}'))
        ++j;
    t.end = j;
    return t;
}

// The character a token stands for, or null.
QChar characterOf(QStringView line, int i, const Lexeme& t) {
    const QChar c = line[i];
    if (c != QLatin1Char('\\'))
        return c == QLatin1Char('{') || c == QLatin1Char('}') ? QChar() : c;
    if (t.controlWord) {
        if (t.name == QLatin1String("tab"))
            return QLatin1Char('\t');
        if (t.name == QLatin1String("u")) {
            int j = i + 2;
            const bool negative = j < int(line.size()) && line[j] == QLatin1Char('-');
            if (negative)
                ++j;
            int value = 0;
            while (j < int(line.size()) && isDigit(line[j]))
                value = value * 10 + (line[j++].unicode() - '0');
            return QChar(char16_t(negative ? 65536 - value : value));
        }
        return QChar();
    }
    if (t.end == i + 2)
        return QStringLiteral("\\{}").contains(line[i + 1]) ? line[i + 1] : QChar();
    if (t.end == i + 4) // "\'hh": a character of the code page
        return QChar(char16_t(line.mid(i + 2, 2).toString().toUInt(nullptr, 16)));
    return QChar();
}

} // namespace

void RtfLineTokens::read(QStringView line) {
    const int n = int(line.size());
    tokens.clear();
    characters.clear();
    characterStarts.clear();
    tokenOf.resize(size_t(n) + 1);
    for (int i = 0; i < n;) {
        const Lexeme t = tokenAt(line, i);
        const QChar c = characterOf(line, i, t);
        if (!c.isNull()) {
            characters += c;
            characterStarts.push_back(i);
        }
        const bool blank = (!t.controlWord && line[i] == QLatin1Char(' ')) ||
                           (t.controlWord && t.name == QLatin1String("tab"));
        tokens.push_back({i, t.end, blank, line[t.end - 1] == QLatin1Char(' ')});
        for (int j = i; j < t.end; ++j)
            tokenOf[size_t(j)] = int(tokens.size()) - 1;
        i = t.end;
    }
    tokenOf[size_t(n)] = int(tokens.size());
    tokens.push_back({n, n, false, false}); // the line's end
}

bool RtfLineTokens::startsAt(int position) const {
    return tokens[size_t(tokenOf[size_t(position)])].start == position;
}

int RtfLineTokens::nextStart(int position) const {
    const Token& t = tokens[size_t(tokenOf[size_t(position)])];
    return t.start == position ? position : t.end;
}

int RtfLineTokens::pieceEnd(int from) const {
    for (size_t k = size_t(tokenOf[size_t(from)]); k + 1 < tokens.size(); ++k)
        if (tokens[k].blank || tokens[k].endsInBlank)
            return tokens[k].end;
    return tokens.back().start;
}

std::pair<int, int> RtfLineTokens::trimmed(int from, int to) const {
    size_t first = size_t(tokenOf[size_t(from)]);
    size_t end = size_t(tokenOf[size_t(to)]); // one past the last token
    while (first < end && tokens[first].blank)
        ++first;
    while (end > first && tokens[end - 1].blank)
        --end;
    if (first == end)
        return {tokens[first].start, tokens[first].start};
    const Token& last = tokens[end - 1];
    return {tokens[first].start, last.endsInBlank ? last.end - 1 : last.end};
}

QString withoutColourChanges(QStringView line) {
    QString out;
    out.reserve(line.size());
    bool openWord = false; // the last kept token is a control word nothing ended yet
    for (int i = 0; i < int(line.size());) {
        const Lexeme t = tokenAt(line, i);
        if (t.controlWord && t.name == QLatin1String("cf")) {
            // The removed word ended the one before it; a blank does that now.
            if (openWord)
                out += QLatin1Char(' ');
            openWord = false;
        } else {
            out += line.mid(i, t.end - i);
            const QChar last = line[t.end - 1];
            openWord = t.controlWord && (isLetter(last) || isDigit(last));
        }
        i = t.end;
    }
    return out;
}

bool endsInParagraph(QStringView line) {
    if (!line.endsWith(QLatin1String("\\par\r\n")))
        return false;
    int backslashes = 0;
    for (int i = int(line.size()) - 7; i >= 0 && line[i] == QLatin1Char('\\'); --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

QString rtfForm(const QString& text) {
    // Most entries are words the writer leaves as they are.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('\\') &&
               c != QLatin1Char('{') && c != QLatin1Char('}');
    });
    if (plain)
        return text;
    static const QString trailer = QStringLiteral("\\par\r\n}");
    static const int headerSize = int(rtf::write(rtf::Document()).size() - trailer.size());
    rtf::Document document;
    document.runs.push_back({text, {}});
    const QString written = rtf::write(document);
    return written.mid(headerSize, written.size() - headerSize - trailer.size());
}

} // namespace highlight
