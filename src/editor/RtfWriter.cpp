// The editor's RTF layout: header with the font table, colour table line,
// paragraph-format line, one line per paragraph ending in \par CR LF, and a
// final brace without a line break. The RTF highlighter depends on it: it
// colours only lines ending in "\par" CR LF, and replaces whatever follows the
// last CR LF by one "}".
#include "editor/RtfCodec.h"

#include "platform/TextFile.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rtf {
namespace {

// Automatic is anything negative; the table keeps only the 24 colour bits.
qint64 tableColour(qint64 colour) {
    return colour < 0 ? -1 : (colour & 0xFFFFFF);
}

// Colours and back colours in order of first use; index 0 is automatic.
class ColourTable {
public:
    int indexOf(qint64 colour) {
        const qint64 rgb = tableColour(colour);
        if (rgb < 0)
            return 0;
        auto it = index_.constFind(rgb);
        if (it != index_.constEnd())
            return *it;
        colours_.push_back(rgb);
        const int i = int(colours_.size());
        index_.insert(rgb, i);
        return i;
    }
    const std::vector<qint64>& colours() const { return colours_; }

private:
    std::vector<qint64> colours_;
    QHash<qint64, int> index_;
};

struct TableFormat {
    int colour = 0;
    int backColour = 0;
};

// Appends through a raw pointer into a QString: QString::append's checks per
// call cost more than the escaping itself.
class Output {
public:
    explicit Output(qsizetype capacity) : text_(qMax<qsizetype>(capacity, 64), Qt::Uninitialized) {
        point(0);
    }

    void put(char16_t c) {
        reserve(1);
        *p_++ = c;
    }
    template <size_t N> void put(const char (&ascii)[N]) { put(ascii, N - 1); }
    void put(const char* ascii, qsizetype n) {
        reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            *p_++ = char16_t(uchar(ascii[i]));
    }
    void put(const char16_t* text, qsizetype n) {
        reserve(n);
        std::copy(text, text + n, p_);
        p_ += n;
    }
    void putNumber(qint64 n) {
        char buffer[24];
        char* end = buffer + sizeof buffer;
        char* p = end;
        const bool negative = n < 0;
        quint64 u = negative ? quint64(0) - quint64(n) : quint64(n);
        do {
            *--p = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (negative)
            *--p = '-';
        put(p, end - p);
    }
    template <size_t N> void putWord(const char (&word)[N], qint64 n) {
        put(word);
        putNumber(n);
    }
    void putHexByte(int byte) {
        static const char digits[] = "0123456789abcdef";
        const char escaped[4] = {'\\', '\'', digits[byte >> 4], digits[byte & 15]};
        put(escaped, 4);
    }

    QString take() {
        text_.truncate(p_ - begin());
        return std::move(text_);
    }

private:
    char16_t* begin() { return reinterpret_cast<char16_t*>(text_.data()); }
    void point(qsizetype used) {
        p_ = begin() + used;
        end_ = begin() + text_.size();
    }
    void reserve(qsizetype n) {
        if (end_ - p_ >= n)
            return;
        const qsizetype used = p_ - begin();
        text_.resize(qMax(2 * text_.size(), used + n));
        point(used);
    }

    QString text_;
    char16_t* p_ = nullptr;
    char16_t* end_ = nullptr;
};

// Characters written as they are; everything else needs an escape.
bool isPlain(char16_t c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

// One character that is not plain and not a paragraph break.
void putEscaped(Output& out, char16_t c) {
    if (c == '\\' || c == '{' || c == '}') {
        const char escaped[2] = {'\\', char(c)};
        out.put(escaped, 2);
    } else if (c == '\t') {
        out.put("\\tab ");
    } else {
        const int byte = platform::codePageByte(QChar(c));
        if (byte >= 0) {
            out.putHexByte(byte);
        } else {
            // Rich edit writes the UTF-16 unit as a signed 16-bit number, and
            // a surrogate pair as two such words.
            out.putWord("\\u", qint16(c));
            out.put('?');
        }
    }
}

void putFontName(Output& out, const QString& name) {
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == ';')
            out.putHexByte(c); // a plain ";" would end the entry
        else if (isPlain(c))
            out.put(c);
        else
            putEscaped(out, c);
    }
}

int halfPoints(double pointSize) {
    if (!(pointSize > 0)) // also NaN
        return 20;
    return int(std::lround(std::min(pointSize, 1638.0) * 2));
}

void putHeader(Output& out, const Document& document, const ColourTable& table) {
    out.put("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
            "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 ");
    putFontName(out, document.fontName);
    out.put(";}}\r\n{\\colortbl ;");
    for (const qint64 rgb : table.colours()) {
        out.putWord("\\red", rgb & 0xFF);
        out.putWord("\\green", (rgb >> 8) & 0xFF);
        out.putWord("\\blue", (rgb >> 16) & 0xFF);
        out.put(';');
    }
    out.put("}\r\n\\viewkind4\\uc1\\pard\\f0");
    out.putWord("\\fs", halfPoints(document.fontPointSize));
    out.put("\r\n");
}

void putFormatChange(Output& out, TableFormat& current, const TableFormat& wanted) {
    bool changed = false;
    if (wanted.colour != current.colour) {
        out.putWord("\\cf", wanted.colour);
        changed = true;
    }
    if (wanted.backColour != current.backColour) {
        out.putWord("\\highlight", wanted.backColour);
        changed = true;
    }
    if (changed)
        out.put(' ');
    current = wanted;
}

void putText(Output& out, const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (isPlain(c))
            continue;
        out.put(p + plainStart, i - plainStart);
        plainStart = i + 1;
        if (c == '\n')
            out.put("\\par\r\n");
        else
            putEscaped(out, c);
    }
    out.put(p + plainStart, n - plainStart);
}

} // namespace

QString write(const Document& document) {
    ColourTable table;
    std::vector<TableFormat> formats;
    formats.reserve(document.runs.size());
    qsizetype textSize = 0;
    for (const Run& run : document.runs) {
        TableFormat f;
        if (!run.text.isEmpty()) {
            f.colour = table.indexOf(run.format.colour);
            f.backColour = table.indexOf(run.format.backColour);
        }
        formats.push_back(f);
        textSize += run.text.size();
    }

    Output out(256 + 48 * qsizetype(table.colours().size()) + textSize + textSize / 2 +
               16 * document.runs.size());
    putHeader(out, document, table);
    TableFormat current;
    for (int i = 0; i < document.runs.size(); ++i) {
        const Run& run = document.runs[i];
        if (run.text.isEmpty())
            continue;
        putFormatChange(out, current, formats[size_t(i)]);
        putText(out, run.text);
    }
    // Every paragraph ends in \par, the last one too; the reader drops it.
    out.put("\\par\r\n}");
    return out.take();
}

} // namespace rtf
