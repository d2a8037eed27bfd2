#pragma once

#include "modbuild/BuildOutput.h"
#include "modbuild/OutputPane.h"

#include <deque>

namespace modbuild {

// Puts a build's output lines into the pane after its first lines
// ("Compiling..."), at most maxLines of them: past that the earliest go, and
// one line in their place says how many went and which file holds them all.
// A step that fails colours its lines that are still shown.
class OutputPaneFeed {
public:
    OutputPaneFeed(OutputPane& pane, int headLines, int maxLines, QString logPath);

    void lineRead(const ReadLine& line);
    void stepFailed(qint64 from, qint64 to);
    // Output passed over unread (the middle of a stopped build's): the lines
    // shown so far go, and the note tells how much was not read.
    void skipUnread(qint64 bytes);

    qint64 leftOut() const { return dropped; }
    // The pane line of an output line, -1 when it is not shown.
    int paneLineOf(qint64 outputLine) const;
    // The output line a pane line shows, -1 for the pane's own lines.
    qint64 outputLineAt(int paneLine) const;
    SourcePlace placeAt(int paneLine) const;
    // The pane line after the shown output (where "Done" goes).
    int endLine() const;
    // The line that says how many lines were left out, -1 while none were.
    int noteLine() const { return hasNote() ? headLines : -1; }

    static LineStyle styleOf(LineSeverity severity, bool inFailedStep);

private:
    struct Shown {
        LineSeverity severity;
        bool inFailedStep;
        SourcePlace place;
    };
    bool hasNote() const { return dropped > 0 || unreadBytes > 0; }
    int firstShownLine() const;
    void dropEarliest(qint64 count);
    void updateNote(bool noteShown);

    OutputPane& pane;
    const int headLines;
    const int maxLines;
    const QString logPath;
    std::deque<Shown> shown;
    qint64 firstShown = 0; // the output line of shown.front()
    qint64 dropped = 0;
    qint64 unreadBytes = 0;
};

} // namespace modbuild
