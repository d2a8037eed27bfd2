#include "platform/TextFile.h"

#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QStringDecoder>

namespace platform {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the undefined ones keep their C1 value.
const char16_t kHighBlock[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool readWhole(const QString& path, QByteArray* bytes, QString* error) {
    return readRegularFile(path, bytes, error);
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
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighBlock[b - 0x80]) : QChar(b);
    }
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

bool readSystemTextFile(const QString& path, QString* text, QString* error) {
    QByteArray bytes;
    if (!readWhole(path, &bytes, error))
        return false;
    *text = decodeCodePage(bytes);
    return true;
}

bool writeSystemTextFile(const QString& path, const QString& text, QString* error) {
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

QString decodeSource(const QByteArray& bytes, SourceFormat* format) {
    SourceFormat f;
    QString text;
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
