// The rich edit layout: header with the font table, colour table line,
// paragraph-format line, one line per paragraph ending in \par CR LF, and a
// final brace without a line break. The RTF highlighter depends on it: it
// colours only lines ending in "\par" CR LF, and replaces whatever follows the
// last CR LF by one "}".
#include "editor/RtfCodec.h"

#include "platform/TextFile.h"

#include <QHash>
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

void appendNumber(QString& out, qint64 n) {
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
    out.append(QLatin1String(p, int(end - p)));
}

void appendWord(QString& out, const char* word, qint64 n) {
    out.append(QLatin1String(word));
    appendNumber(out, n);
}

void appendHexByte(QString& out, int byte) {
    static const char digits[] = "0123456789abcdef";
    const char escaped[4] = {'\\', '\'', digits[byte >> 4], digits[byte & 15]};
    out.append(QLatin1String(escaped, 4));
}

// Characters written as they are; everything else needs an escape.
bool isPlain(char16_t c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

// One character that is not plain and not a paragraph break.
void appendEscaped(QString& out, char16_t c) {
    if (c == '\\' || c == '{' || c == '}') {
        const char escaped[2] = {'\\', char(c)};
        out.append(QLatin1String(escaped, 2));
    } else if (c == '\t') {
        out.append(QLatin1String("\\tab "));
    } else {
        const int byte = platform::codePageByte(QChar(c));
        if (byte >= 0) {
            appendHexByte(out, byte);
        } else {
            // Rich edit writes the UTF-16 unit as a signed 16-bit number, and
            // a surrogate pair as two such words.
            appendWord(out, "\\u", qint16(c));
            out.append(QLatin1Char('?'));
        }
    }
}

void appendFontName(QString& out, const QString& name) {
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c == ';')
            appendHexByte(out, c); // a plain ";" would end the entry
        else if (isPlain(c))
            out.append(ch);
        else
            appendEscaped(out, c);
    }
}

int halfPoints(double pointSize) {
    if (!(pointSize > 0)) // also NaN
        return 20;
    return int(std::lround(std::min(pointSize, 1638.0) * 2));
}

void appendHeader(QString& out, const Document& document, const ColourTable& table) {
    out.append(QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                             "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "));
    appendFontName(out, document.fontName);
    out.append(QLatin1String(";}}\r\n{\\colortbl ;"));
    for (const qint64 rgb : table.colours()) {
        appendWord(out, "\\red", rgb & 0xFF);
        appendWord(out, "\\green", (rgb >> 8) & 0xFF);
        appendWord(out, "\\blue", (rgb >> 16) & 0xFF);
        out.append(QLatin1Char(';'));
    }
    out.append(QLatin1String("}\r\n\\viewkind4\\uc1\\pard\\f0"));
    appendWord(out, "\\fs", halfPoints(document.fontPointSize));
    out.append(QLatin1String("\r\n"));
}

void appendFormatChange(QString& out, TableFormat& current, const TableFormat& wanted) {
    bool changed = false;
    if (wanted.colour != current.colour) {
        appendWord(out, "\\cf", wanted.colour);
        changed = true;
    }
    if (wanted.backColour != current.backColour) {
        appendWord(out, "\\highlight", wanted.backColour);
        changed = true;
    }
    if (changed)
        out.append(QLatin1Char(' '));
    current = wanted;
}

void appendText(QString& out, const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (isPlain(c))
            continue;
        out.append(reinterpret_cast<const QChar*>(p + plainStart), i - plainStart);
        plainStart = i + 1;
        if (c == '\n')
            out.append(QLatin1String("\\par\r\n"));
        else
            appendEscaped(out, c);
    }
    out.append(reinterpret_cast<const QChar*>(p + plainStart), n - plainStart);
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

    QString out;
    out.reserve(256 + 16 * qsizetype(table.colours().size()) + textSize + textSize / 4 +
                16 * document.runs.size());
    appendHeader(out, document, table);
    TableFormat current;
    for (int i = 0; i < document.runs.size(); ++i) {
        const Run& run = document.runs[i];
        if (run.text.isEmpty())
            continue;
        appendFormatChange(out, current, formats[size_t(i)]);
        appendText(out, run.text);
    }
    // Every paragraph ends in \par, the last one too; the reader drops it.
    out.append(QLatin1String("\\par\r\n}"));
    return out;
}

} // namespace rtf
