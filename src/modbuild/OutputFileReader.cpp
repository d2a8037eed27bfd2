/*
 * Follows a growing output file and turns its bytes into decoded lines. Each readMore goes on from
 * offset, adds the new bytes to partial and lets takeLines cut off what is complete; the
 * unfinished rest waits there for the next call. Nothing is read until started sees the file
 * change or writerEnded is called. Once the writer has ended and the file is read out, finish
 * hands over the rest.
 */
#include "modbuild/OutputFileReader.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace modbuild {

namespace {

// Escape and CR do not make a line garbage, so such a line may still be read in the code page;
// isShownControl replaces them afterwards all the same.
bool isGarbageControl(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\r' && c != 0x1b;
}

bool isShownControl(char16_t c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7f && c < 0xa0);
}

} // namespace

QString decodeOutputLine(QByteArrayView bytes) {
    bool high = false;
    bool control = false;
    bool garbage = false;
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        high = high || c >= 0x80;
        control = control || c < 0x20 || c == 0x7f;
        garbage = garbage || isGarbageControl(c);
    }
    if (!high && !control)
        return QString::fromLatin1(bytes);
    QString text =
        garbage ? QString::fromUtf8(bytes) : platform::decodeSystemText(bytes.toByteArray());
    for (QChar& c : text)
        if (isShownControl(c.unicode()))
            c = QChar::ReplacementCharacter;
    return text;
}

OutputFileReader::OutputFileReader(QString path, qsizetype maxLineBytes)
    : filePath(std::move(path)), maxLineBytes(std::max<qsizetype>(1, maxLineBytes)),
      file(filePath) {}

void OutputFileReader::noteFreshFile() {
    const QFileInfo info(filePath);
    freshSize = info.size();
    freshModified = info.lastModified();
}

// Once true it stays true, so a later match with the noted size and time cannot stop the reading.
// Without noteFreshFile, freshSize is -1 and reading starts at once.
bool OutputFileReader::started() {
    if (reading)
        return true;
    const QFileInfo info(filePath);
    if (freshSize >= 0 && info.size() == freshSize && info.lastModified() == freshModified)
        return false;
    reading = true;
    return true;
}

bool OutputFileReader::readMore(qint64 maxBytes, QStringList* lines, QString* error) {
    if (!started())
        return true;
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    // offset, not the file's own position, tells where to go on: skipToTail leaves the position
    // elsewhere.
    if (!file.seek(offset)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(maxBytes);
    // An empty read alone is no failure: the writer may have added nothing yet.
    if (bytes.isEmpty() && file.error() != QFile::NoError) {
        *error = file.errorString();
        return false;
    }
    offset += bytes.size();
    partial += bytes;
    takeLines(lines);
    return true;
}

void OutputFileReader::takeLines(QStringList* lines) {
    qsizetype start = 0;
    while (true) {
        const qsizetype end = partial.indexOf('\n', start);
        // With maxLineBytes 4, "abcdefgh" and its LF give "abcd" and "efgh". A bare "abcd" still
        // waits, as its LF may come next. The loop ends only when no LF is left, so partial never
        // keeps a complete line.
        if (end < 0 || end - start > maxLineBytes) {
            if (partial.size() - start <= maxLineBytes)
                break;
            // A line too long to wait for: its first part now.
            *lines << decodeOutputLine(QByteArrayView(partial).sliced(start, maxLineBytes));
            start += maxLineBytes;
            anyLine = true;
            continue;
        }
        qsizetype length = end - start;
        if (length > 0 && partial[end - 1] == '\r')
            --length;
        *lines << decodeOutputLine(QByteArrayView(partial).sliced(start, length));
        anyLine = true;
        start = end + 1;
    }
    partial.remove(0, start);
}

void OutputFileReader::finish(QStringList* lines) {
    if (!partial.isEmpty() || !anyLine)
        *lines << decodeOutputLine(partial);
    partial.clear();
    // A second call then adds no further empty line.
    anyLine = true;
}

qint64 OutputFileReader::unread() const {
    return std::max<qint64>(0, QFileInfo(filePath).size() - offset);
}

qint64 OutputFileReader::skipToTail(qint64 keepBytes) {
    const qint64 end = QFileInfo(filePath).size();
    // partial counts as unread, since its bytes were never given out as a line.
    const qint64 unreadBytes = end - offset + partial.size();
    if (!reading || unreadBytes <= keepBytes ||
        (!file.isOpen() && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)))
        return 0;
    // What was read of a line that began before the cut goes with it.
    const qint64 cut = end - keepBytes;
    partial.clear();
    file.seek(cut);
    const QByteArray start = file.read(std::min<qint64>(keepBytes, maxLineBytes));
    const qsizetype lineBreak = start.indexOf('\n');
    const qint64 next = lineBreak < 0 ? cut + start.size() : cut + lineBreak + 1;
    // With end 1000, offset 200, 50 bytes in partial and keepBytes 100, unreadBytes is 850 and cut
    // 900. An LF at index 9 makes next 910, so 850 - 90 = 760 bytes are passed over.
    const qint64 skipped = unreadBytes - (end - next);
    offset = next;
    // Lines were passed over, so finish must not report an output without any line.
    anyLine = true;
    return skipped;
}

} // namespace modbuild
