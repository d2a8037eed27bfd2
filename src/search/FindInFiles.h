#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace editor {
class SliceClock;
}
namespace workspace {
class Workspace;
}

namespace search {

// Looks for one text in file contents, letter case ignored. An empty text is
// found in every content that is not empty.
class CaseInsensitiveMatcher {
public:
    explicit CaseInsensitiveMatcher(const QString& text);
    bool foundIn(const QByteArray& content) const;

private:
    bool foundInAscii(const QByteArray& content) const;

    QString text;
    bool ascii = true;
    // For an ASCII text: the text lower-cased and, per byte, how far the
    // window may move when that byte ends it (Horspool, either letter case).
    QByteArray lowerText;
    std::array<qsizetype, 256> shift{};
};

// The files Find in Files reads, in order: game, cgame, ui, other sources,
// then headers; resource scripts never.
QStringList findInFilesOrder(const workspace::Workspace& workspace);

// One line of the log; a hit names its file and line.
struct LogLine {
    QString text;
    QString path; // of a hit; empty for the other lines
    int line = 0; // of a hit, from 1
};

// The lines of a file's text that hold the text (letter case ignored), each
// shown as "path:line: text of the line".
QVector<LogLine> hitLines(const QString& path, const QString& content, const QString& text);
// A line as the log shows it: its indentation left out, tabs as blanks, and
// cut with "..." when it is long.
QString shownLine(QStringView line);
inline constexpr qsizetype kShownLineLength = 160;

// One search over the files, done by parts: "Searching for TEXT...", then
// for each file that holds the text "Found TEXT in PATH" and a line for each
// of its lines that holds it, for each that cannot be read "Cannot read
// PATH", in the order of the files. An empty text is found in every file with
// content, with no lines of its own.
class FindInFilesRun {
public:
    FindInFilesRun(QStringList files, QString text);
    // Searches on until the clock's slice is used; adds the lines found.
    // True when every file has been searched.
    bool searchMore(editor::SliceClock& clock, QVector<LogLine>& log);

private:
    QStringList files;
    QString text;
    CaseInsensitiveMatcher matcher;
    qsizetype next = -1; // -1: the first line is still to come
    QSet<QString> searched;
};

// The whole log of one search at once.
QStringList findInFilesLog(const QStringList& files, const QString& text);

} // namespace search
