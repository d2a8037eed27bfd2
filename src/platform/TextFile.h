#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The system's 8-bit code page: Windows-1252, with the five bytes it leaves
// undefined mapped to the matching C1 controls, so every byte survives a
// round trip.
QString decodeCodePage(const QByteArray& bytes);
// Characters outside the code page become "?"; *lossless tells whether any did.
QByteArray encodeCodePage(const QString& text, bool* lossless = nullptr);
// The byte of one character in the code page, or -1.
int codePageByte(QChar c);

// The system's own text encoding, UTF-8 as on Linux. Reading takes every
// valid UTF-8 sequence as such and each byte that is not part of one as a
// code page character, so files made on Windows (and a tool's 8-bit message
// among UTF-8 ones) read as they were meant; a leading byte order mark is not
// text.
QString decodeSystemText(const QByteArray& bytes);
QByteArray encodeSystemText(const QString& text);
// Whether the text comes back unchanged from encoding and decoding (lone
// surrogates do not).
bool survivesSystemText(const QString& text);

// The program's own text files (workspace, batch, error file, syntax and
// keyword files): read and written whole in the system encoding, line breaks
// as they are in the text. Writing is atomic: the old file stays whole on
// failure.
bool readSystemTextFile(const QString& path, QString* text, QString* error = nullptr);
bool writeSystemTextFile(const QString& path, const QString& text, QString* error = nullptr);
// The end of a system text file: its last maxBytes at most, from the first
// line that starts within them; *cut tells whether anything was left out.
bool readSystemTextFileTail(const QString& path, qint64 maxBytes, QString* text, bool* cut,
                            QString* error = nullptr);
// The same for files that are 8-bit by their format (RTF), in the code page.
bool readCodePageTextFile(const QString& path, QString* text, QString* error = nullptr);
bool writeCodePageTextFile(const QString& path, const QString& text, QString* error = nullptr);
// Lines of a text whose lines end in CR LF or LF alone. A final line break
// ends the last line; it does not start an empty one.
QStringList splitLines(const QString& text);

// How a source file was stored, so that saving writes it back the same way.
struct SourceFormat {
    enum class Encoding { Utf8, Utf8WithBom, CodePage, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
    enum class LineBreak { LF, CRLF, CR };
    Encoding encoding = Encoding::Utf8;
    LineBreak lineBreak = LineBreak::LF; // new files on POSIX
};

// The encoding's name as the status bar shows it ("UTF-16LE").
QString encodingName(SourceFormat::Encoding encoding);
// The bytes start with a UTF-16 or UTF-32 byte order mark, so searching them
// byte by byte for ASCII text would miss it.
bool hasWideTextMark(const QByteArray& bytes);

// Source files opened in the editor: a file that starts with a UTF-16 or
// UTF-32 byte order mark (either byte order) and decodes cleanly in it is
// read in it; any other as UTF-8 where valid, else the code page. The text keeps its line breaks as
// they are; the format notes the first one seen, which new lines get.
bool readSourceFile(const QString& path, QString* text, SourceFormat* format,
                    QString* error = nullptr);
// Writes the text, line breaks and all, in the format's encoding, with the
// byte order mark it was read with (a code page file with characters outside
// the code page is written as UTF-8 instead).
// Atomic.
bool writeSourceFile(const QString& path, const QString& text, const SourceFormat& format,
                     QString* error = nullptr);
QByteArray encodeSource(const QString& text, const SourceFormat& format);
QString decodeSource(const QByteArray& bytes, SourceFormat* format);
// False when the format is the code page and the text holds a character it
// has no byte for.
bool fitsSourceEncoding(const QString& text, const SourceFormat& format);

} // namespace platform
