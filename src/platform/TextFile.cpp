#include "platform/TextFile.h"

#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace platform {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the undefined ones keep their C1 value.
const char16_t kHighBlock[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar codePageChar(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? QChar(kHighBlock[b - 0x80]) : QChar(b);
}

bool readWhole(const QString& path, QByteArray* bytes, QString* error) {
    return readRegularFile(path, bytes, error);
}

// The length of the well-formed UTF-8 sequence at i (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
qsizetype validUtf8SequenceLength(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

struct WideEncoding {
    SourceFormat::Encoding encoding;
    QStringConverter::Encoding converter;
    QByteArrayView mark;
};

// UTF-32 first: its little-endian mark begins with UTF-16's.
const WideEncoding kWideEncodings[] = {
    {SourceFormat::Encoding::Utf32LE, QStringConverter::Utf32LE, {"\xFF\xFE\0\0", 4}},
    {SourceFormat::Encoding::Utf32BE, QStringConverter::Utf32BE, {"\0\0\xFE\xFF", 4}},
    {SourceFormat::Encoding::Utf16LE, QStringConverter::Utf16LE, {"\xFF\xFE", 2}},
    {SourceFormat::Encoding::Utf16BE, QStringConverter::Utf16BE, {"\xFE\xFF", 2}},
};

const WideEncoding* wideEncodingOf(SourceFormat::Encoding encoding) {
    for (const WideEncoding& wide : kWideEncodings)
        if (wide.encoding == encoding)
            return &wide;
    return nullptr;
}

bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// The text of a file with a UTF-16 or UTF-32 mark, when the rest is sound in
// that encoding (a whole number of units, no broken surrogate pairs).
bool decodeWide(const QByteArray& bytes, QString* text, SourceFormat::Encoding* encoding) {
    for (const WideEncoding& wide : kWideEncodings) {
        if (!QByteArrayView(bytes).startsWith(wide.mark))
            continue;
        const qsizetype unit = wide.mark.size();
        const QByteArrayView body = QByteArrayView(bytes).sliced(unit);
        if (body.size() % unit != 0)
            continue;
        // A second mark is text (a zero-width no-break space), kept as such.
        auto decoder = QStringDecoder(wide.converter, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
        QString decoded = decoder.decode(body);
        if (decoder.hasError() || hasLoneSurrogate(decoded))
            continue;
        *text = std::move(decoded);
        *encoding = wide.encoding;
        return true;
    }
    return false;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    return writeFileSafely(path, bytes, error);
}

} // namespace

int codePageByte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHighBlock[i] == u)
            return 0x80 + i;
    return -1;
}

QString decodeCodePage(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (int i = 0; i < bytes.size(); ++i)
        out[i] = codePageChar(static_cast<unsigned char>(bytes[i]));
    return text;
}

QByteArray encodeCodePage(const QString& text, bool* lossless) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool all = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int b = c.unicode() < 0x80 ? c.unicode() : codePageByte(c);
        if (b < 0) {
            b = '?';
            all = false;
        }
        bytes[i] = char(b);
    }
    if (lossless)
        *lossless = all;
    return bytes;
}

QString decodeSystemText(const QByteArray& bytes) {
    const QByteArrayView body =
        QByteArrayView(bytes).startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    auto strict = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = strict.decode(body);
    if (!strict.hasError())
        return text;
    text.clear();
    text.reserve(body.size());
    qsizetype run = 0; // start of the valid UTF-8 not yet decoded
    qsizetype i = 0;
    const auto flush = [&](qsizetype end) {
        text += QString::fromUtf8(body.sliced(run, end - run));
    };
    while (i < body.size()) {
        const qsizetype length = validUtf8SequenceLength(body, i);
        if (length > 0) {
            i += length;
            continue;
        }
        flush(i);
        text += codePageChar(static_cast<unsigned char>(body[i]));
        run = ++i;
    }
    flush(i);
    return text;
}

QByteArray encodeSystemText(const QString& text) {
    return text.toUtf8();
}

bool survivesSystemText(const QString& text) {
    return decodeSystemText(encodeSystemText(text)) == text;
}

bool readSystemTextFile(const QString& path, QString* text, QString* error) {
    QByteArray bytes;
    if (!readWhole(path, &bytes, error))
        return false;
    *text = decodeSystemText(bytes);
    return true;
}

bool writeSystemTextFile(const QString& path, const QString& text, QString* error) {
    return writeWhole(path, encodeSystemText(text), error);
}

bool readSystemTextFileTail(const QString& path, qint64 maxBytes, QString* text, bool* cut,
                            QString* error) {
    if (const QString problem = regularFileProblem(path); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    *cut = size > maxBytes;
    // With the byte before the tail, to see whether a line starts there.
    if (*cut)
        file.seek(size - maxBytes - 1);
    QByteArray bytes = file.read(*cut ? maxBytes + 1 : size);
    if (file.error() != QFile::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (*cut) {
        const qsizetype lineBreak = bytes.indexOf('\n');
        bytes.remove(0, lineBreak < 0 ? bytes.size() : lineBreak + 1);
    }
    *text = decodeSystemText(bytes);
    return true;
}

bool readCodePageTextFile(const QString& path, QString* text, QString* error) {
    QByteArray bytes;
    if (!readWhole(path, &bytes, error))
        return false;
    *text = decodeCodePage(bytes);
    return true;
}

bool writeCodePageTextFile(const QString& path, const QString& text, QString* error) {
    return writeWhole(path, encodeCodePage(text), error);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        if (end < 0) {
            lines << text.mid(start);
            break;
        }
        int cut = end;
        if (cut > start && text[cut - 1] == '\r')
            --cut;
        lines << text.mid(start, cut - start);
        start = end + 1;
    }
    return lines;
}

QString encodingName(SourceFormat::Encoding encoding) {
    switch (encoding) {
    case SourceFormat::Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case SourceFormat::Encoding::Utf8WithBom:
        return QStringLiteral("UTF-8 BOM");
    case SourceFormat::Encoding::CodePage:
        return QStringLiteral("Windows-1252");
    case SourceFormat::Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case SourceFormat::Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case SourceFormat::Encoding::Utf32LE:
        return QStringLiteral("UTF-32LE");
    case SourceFormat::Encoding::Utf32BE:
        return QStringLiteral("UTF-32BE");
    }
    return QString();
}

bool hasWideTextMark(const QByteArray& bytes) {
    return std::any_of(
        std::begin(kWideEncodings), std::end(kWideEncodings),
        [&](const WideEncoding& wide) { return QByteArrayView(bytes).startsWith(wide.mark); });
}

QString decodeSource(const QByteArray& bytes, SourceFormat* format) {
    SourceFormat f;
    QString text;
    if (!decodeWide(bytes, &text, &f.encoding)) {
        QByteArray body = bytes;
        if (body.startsWith("\xEF\xBB\xBF")) {
            f.encoding = SourceFormat::Encoding::Utf8WithBom;
            body = body.mid(3);
        }
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(body);
        if (decoder.hasError()) {
            f.encoding = SourceFormat::Encoding::CodePage;
            text = decodeCodePage(bytes);
        }
    }
    // The first line break seen is the one new lines get.
    const int lf = text.indexOf('\n');
    const int cr = text.indexOf('\r');
    if (cr >= 0 && (lf < 0 || cr < lf))
        f.lineBreak = (cr + 1 < text.size() && text[cr + 1] == '\n') ? SourceFormat::LineBreak::CRLF
                                                                     : SourceFormat::LineBreak::CR;
    else if (lf >= 0)
        f.lineBreak = SourceFormat::LineBreak::LF;
    if (format)
        *format = f;
    return text;
}

bool fitsSourceEncoding(const QString& text, const SourceFormat& format) {
    if (format.encoding != SourceFormat::Encoding::CodePage)
        return true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && codePageByte(c) < 0)
            return false;
    return true;
}

QByteArray encodeSource(const QString& text, const SourceFormat& format) {
    if (const WideEncoding* wide = wideEncodingOf(format.encoding)) {
        auto encoder = QStringEncoder(wide->converter, QStringEncoder::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        return bytes.prepend(wide->mark.data(), wide->mark.size());
    }
    if (format.encoding == SourceFormat::Encoding::CodePage) {
        bool lossless = true;
        QByteArray bytes = encodeCodePage(text, &lossless);
        if (lossless)
            return bytes;
    }
    QByteArray bytes = text.toUtf8();
    if (format.encoding == SourceFormat::Encoding::Utf8WithBom)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

bool readSourceFile(const QString& path, QString* text, SourceFormat* format, QString* error) {
    QByteArray bytes;
    if (!readWhole(path, &bytes, error))
        return false;
    *text = decodeSource(bytes, format);
    return true;
}

bool writeSourceFile(const QString& path, const QString& text, const SourceFormat& format,
                     QString* error) {
    return writeWhole(path, encodeSource(text, format), error);
}

} // namespace platform
