#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

namespace modbuild {

// One line of a tool's output as text: UTF-8, or the code page for bytes
// that are no UTF-8 (an 8-bit message). A line with control bytes such as
// NUL is binary garbage: it is read as UTF-8 with replacement characters for
// what is not. Control characters other than tab show as replacement
// characters, so nothing unprintable reaches the pane.
QString decodeOutputLine(QByteArrayView bytes);

// Reads the error file while rd fills it, line by line. The build run puts a
// line break into the file before rd starts, and rd empties it when it
// starts: the file is read only once it differs from what the build run
// wrote, and then from its start. Lines end in LF (a CR before it is no
// part of the line); a line longer than maxLineBytes comes in parts of that
// length.
class OutputFileReader {
public:
    explicit OutputFileReader(QString path, qsizetype maxLineBytes = 32 * 1024);

    // Notes the file as the build run wrote it.
    void noteFreshFile();
    // The writer has ended: whatever the file holds is its output.
    void writerEnded() { reading = true; }
    // Reads at most maxBytes more and appends the complete lines; false with
    // the reason when the file cannot be read.
    bool readMore(qint64 maxBytes, QStringList* lines, QString* error);
    // The writer has ended: the last line, ended by no line break, when there
    // is one; an output without any line is one empty line.
    void finish(QStringList* lines);
    // Bytes the file holds beyond what was read.
    qint64 unread() const;
    // Passes over all but about the last keepBytes unread bytes, unread, on
    // to the next line start; gives how many bytes were passed over.
    qint64 skipToTail(qint64 keepBytes);
    const QString& path() const { return filePath; }
    // Nothing more is read: the file is let go.
    void close() { file.close(); }

private:
    bool started();
    void takeLines(QStringList* lines);

    QString filePath;
    qsizetype maxLineBytes;
    QFile file;
    qint64 freshSize = -1;
    QDateTime freshModified;
    bool reading = false;
    qint64 offset = 0;
    QByteArray partial;
    bool anyLine = false;
};

} // namespace modbuild
