/*
 * Turns registry store text into a RegistryTree and back. Reading decodes the bytes, splits them
 * into lines and passes over them once: a key line chooses the key that the value lines after it
 * fill, and a line that does not fit ends the run with an error and an empty tree. Writing walks
 * the tree and picks for a value the plainest form that reads back the same. The escaping in
 * quoted must stay the inverse of parseQuoted.
 */
#include "registry/RegFile.h"

#include "platform/TextFile.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace registry {

namespace {

const QLatin1String kHeader("REGEDIT4");

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s) {
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One to eight hex digits.
bool parseHexNumber(const QString& s, quint32* number) {
    if (s.isEmpty() || s.size() > 8)
        return false;
    quint32 n = 0;
    for (const QChar c : s) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        // Moves the earlier digits up four bits: "1f" gives 1, then 1 * 16 + 15 = 31. With at most
        // eight digits nothing is shifted out of the 32 bits.
        n = n << 4 | quint32(d);
    }
    *number = n;
    return true;
}

// The text of a quoted string starting at s[*at] == '"', with \\ and \" as
// its only escapes; *at ends past the closing quote.
bool parseQuoted(const QString& s, qsizetype* at, QString* text) {
    text->clear();
    qsizetype i = *at + 1;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) {
            *at = i + 1;
            return hasNoControlCharacters(*text);
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= s.size() ||
                (s[i + 1] != QLatin1Char('\\') && s[i + 1] != QLatin1Char('"')))
                return false;
            ++i;
        }
        text->append(s[i]);
        ++i;
    }
    return false;
}

QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// An empty list is a value of no bytes, but an empty item is refused by parseHexNumber, so
// "0a,,ff" and "0a," both fail.
bool parseHexList(const QString& s, QByteArray* bytes) {
    bytes->clear();
    if (trimBlanks(s).isEmpty())
        return true;
    for (const QString& part : s.split(QLatin1Char(','))) {
        const QString token = trimBlanks(part);
        quint32 n = 0;
        if (token.size() > 2 || !parseHexNumber(token, &n))
            return false;
        bytes->append(char(n));
    }
    return true;
}

QString hexList(const QByteArray& bytes) {
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QStringLiteral("%1").arg(uchar(bytes[i]), 2, 16, QLatin1Char('0'));
    }
    return out;
}

// One pass over the lines. run and valueLine share index, because a value may take several lines.
// The tree is moved out at the end, so an object serves for one run.
class Parser {
public:
    explicit Parser(QStringList lines) : lines(std::move(lines)) {}

    RegFileContent run() {
        RegFileContent result;
        // all_of is also true for no lines at all, so past this point lines[0] exists.
        if (std::all_of(lines.begin(), lines.end(),
                        [](const QString& line) { return trimBlanks(line).isEmpty(); })) {
            result.ok = true;
            return result;
        }
        if (trimBlanks(lines[0]) != kHeader)
            return failure(0, QStringLiteral("the file does not begin with REGEDIT4"));
        RegKey* key = nullptr;
        for (index = 1; index < lines.size(); ++index) {
            const QString line = trimBlanks(lines[index]);
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                // The pointer leads into the tree, where making another key can move it; it is
                // used only until the next key line replaces it. A key named twice is found again
                // and its values are merged.
                key = keyLine(line);
                if (!key)
                    return failure(index, QStringLiteral("not a key"));
            } else if (line.startsWith(QLatin1Char('@')) || line.startsWith(QLatin1Char('"'))) {
                if (!key)
                    return failure(index, QStringLiteral("a value outside any key"));
                // valueLine moves index over continued lines, but the error is to name the line
                // where the value begins.
                const int first = index;
                if (!valueLine(line, key))
                    return failure(first, QStringLiteral("not a value"));
            } else {
                return failure(index, QStringLiteral("neither a key nor a value"));
            }
        }
        result.ok = true;
        result.tree = std::move(tree);
        return result;
    }

private:
    static RegFileContent failure(int line, const QString& reason) {
        RegFileContent result;
        result.error = QStringLiteral("line %1: %2").arg(line + 1).arg(reason);
        return result;
    }

    RegKey* keyLine(const QString& line) {
        if (!line.endsWith(QLatin1Char(']')) || line.size() < 2)
            return nullptr;
        const QString path = line.mid(1, line.size() - 2);
        const qsizetype cut = path.indexOf(QLatin1Char('\\'));
        // Without a backslash cut is -1 and left(-1) is the whole path, so "[HKEY_USERS]" means
        // the root itself. "HKEY_USERS\A\B" gives that root and the path "A\B".
        const qint32 root = RegistryTree::rootHandle(path.left(cut));
        if (!root)
            return nullptr;
        return tree.create(root, cut < 0 ? QString() : path.mid(cut + 1));
    }

    bool valueLine(const QString& line, RegKey* key) {
        QString name;
        qsizetype at = 1;
        // For "@", the value with the empty name, at stays 1, just past it. For a quoted name it
        // is set back to 0, where parseQuoted expects the opening quote, and comes back past the
        // closing one.
        if (line[0] == QLatin1Char('"') &&
            (!parseQuoted(line, &(at = 0), &name) || !isValidValueName(name)))
            return false;
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at >= line.size() || line[at] != QLatin1Char('='))
            return false;
        const QString data = trimBlanks(line.mid(at + 1));
        if (data.startsWith(QLatin1Char('"'))) {
            QString text;
            qsizetype end = 0;
            if (!parseQuoted(data, &end, &text) || end != data.size())
                return false;
            // The data of a string includes a final NUL that the file does not show; quotable
            // takes it off again.
            key->setValue(name, REG_SZ, text.toUtf8() + '\0');
            return true;
        }
        if (data.startsWith(QLatin1String("dword:"))) {
            quint32 n = 0;
            if (!parseHexNumber(data.mid(6), &n))
                return false;
            QByteArray bytes(4, '\0');
            // Lowest byte first: dword:12345678 is kept as 78 56 34 12.
            for (int i = 0; i < 4; ++i)
                bytes[i] = char(n >> (8 * i));
            key->setValue(name, REG_DWORD, bytes);
            return true;
        }
        quint32 type = REG_BINARY;
        qsizetype listAt = 0;
        if (data.startsWith(QLatin1String("hex:"))) {
            listAt = 4;
        } else if (data.startsWith(QLatin1String("hex("))) {
            const qsizetype close = data.indexOf(QLatin1String("):"));
            // The type is a hex number in the brackets: in "hex(2):" close is 5, so one digit is
            // read and the list begins at 7.
            if (close < 0 || !parseHexNumber(data.mid(4, close - 4), &type))
                return false;
            listAt = close + 2;
        } else {
            return false;
        }
        QString list = data.mid(listAt);
        // A list may go on over lines that end in a backslash.
        while (list.endsWith(QLatin1Char('\\'))) {
            if (index + 1 >= lines.size())
                return false;
            list.chop(1);
            // Moving index keeps run from taking the continued line for one of its own. "01,\"
            // followed by "  02" joins to "01,02".
            list += trimBlanks(lines[++index]);
        }
        QByteArray bytes;
        if (!parseHexList(list, &bytes))
            return false;
        key->setValue(name, type, bytes);
        return true;
    }

    QStringList lines;
    int index = 0;
    RegistryTree tree;
};

// A text value that reads back the same from between quotes.
bool quotable(const QByteArray& data, QString* text) {
    // A missing final NUL, a NUL inside, bytes that are not UTF-8 or a control character would not
    // survive the quoted form; such data is written as hex instead.
    if (!data.endsWith('\0'))
        return false;
    const QByteArray body = data.left(data.size() - 1);
    *text = QString::fromUtf8(body);
    return !body.contains('\0') && text->toUtf8() == body && hasNoControlCharacters(*text);
}

QString dataText(const RegValue& v) {
    QString text;
    if (v.type == REG_SZ && quotable(v.data, &text))
        return quoted(text);
    if (v.type == REG_DWORD && v.data.size() == 4) {
        quint32 n = 0;
        for (int i = 3; i >= 0; --i)
            n = n << 8 | uchar(v.data[i]);
        return QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    }
    if (v.type == REG_BINARY)
        return QStringLiteral("hex:") + hexList(v.data);
    // Also takes a REG_SZ that is not quotable and a REG_DWORD that is not four bytes long, so
    // their type and bytes are kept.
    return QStringLiteral("hex(%1):").arg(v.type, 0, 16) + hexList(v.data);
}

void writeKey(const RegKey& key, const QString& path, QString* out) {
    // A key with only subkeys needs no line, since create makes it again from their paths. One
    // with neither values nor subkeys must have a line, or it would be lost.
    if (!key.values().isEmpty() || key.children().empty()) {
        *out += QLatin1Char('[') + path + QStringLiteral("]\r\n");
        for (const RegValue& v : key.values()) {
            *out += v.name.isEmpty() ? QStringLiteral("@") : quoted(v.name);
            *out += QLatin1Char('=') + dataText(v) + QStringLiteral("\r\n");
        }
        *out += QStringLiteral("\r\n");
    }
    for (const RegKey& child : key.children())
        writeKey(child, path + QLatin1Char('\\') + child.name(), out);
}

} // namespace

QString decodeText(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error too. A single bad sequence sends the
    // whole text to the code page, not just that part.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? platform::decodeCodePage(bytes) : text;
}

RegFileContent parseRegFile(const QByteArray& bytes) {
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    QStringList lines = decodeText(bom ? bytes.mid(3) : bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return Parser(std::move(lines)).run();
}

QByteArray writeRegFile(const RegistryTree& tree) {
    QString out = kHeader + QStringLiteral("\r\n\r\n");
    for (int i = 0; i < int(RegistryTree::roots().size()); ++i) {
        const RegKey& root = tree.rootKey(i);
        const QString name = QLatin1String(RegistryTree::roots()[size_t(i)].name);
        // A root with neither values nor subkeys is left out, where writeKey would give it a line;
        // a new tree has its roots anyway.
        if (!root.values().isEmpty())
            writeKey(root, name, &out);
        else
            for (const RegKey& child : root.children())
                writeKey(child, name + QLatin1Char('\\') + child.name(), &out);
    }
    return out.toUtf8();
}

} // namespace registry
