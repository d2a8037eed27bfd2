/*
 * Mirrors a window of the build's output in the pane. The entry shown[i] stands for output line
 * firstShown + i and for pane line firstShownLine() + i, and the lookups in both directions rest
 * on this. New lines enter at the back and old ones leave at the front. The first loss puts a note
 * line between the head lines and the output, which moves the output down by one.
 */
#include "modbuild/OutputPaneFeed.h"

#include <QDir>
#include <algorithm>

namespace modbuild {

OutputPaneFeed::OutputPaneFeed(OutputPane& pane, int headLines, int maxLines, QString logPath)
    : pane(pane), headLines(headLines), maxLines(std::max(1, maxLines)),
      logPath(std::move(logPath)) {}

// The line's own severity wins; only None and Note take their style from the step.
LineStyle OutputPaneFeed::styleOf(LineSeverity severity, bool inFailedStep) {
    switch (severity) {
    case LineSeverity::Warning:
        return LineStyle::Warning;
    case LineSeverity::Good:
        return LineStyle::Good;
    case LineSeverity::Error:
        return LineStyle::Failed;
    case LineSeverity::None:
    case LineSeverity::Note:
        break;
    }
    return inFailedStep ? LineStyle::Failed : LineStyle::Plain;
}

void OutputPaneFeed::lineRead(const ReadLine& line) {
    // The index is taken only for an empty window, so the lines that follow must come with
    // consecutive indexes.
    if (shown.empty())
        firstShown = line.index;
    shown.push_back({line.severity, line.inFailedStep, line.place});
    pane.appendStyledLine(line.text, styleOf(line.severity, line.inFailedStep));
    // With maxLines 1000, the 1001st line drops 100 and leaves 901.
    if (qint64(shown.size()) > maxLines)
        // A tenth at a time, so the pane is not reshuffled for every line.
        dropEarliest(std::max<qint64>(1, maxLines / 10));
}

void OutputPaneFeed::stepFailed(qint64 from, qint64 to) {
    // The range excludes to. Lines already dropped are passed over, and the loop ends at the last
    // line shown.
    for (qint64 i = std::max(from, firstShown); i < to; ++i) {
        const qint64 at = i - firstShown;
        if (at >= qint64(shown.size()))
            break;
        Shown& s = shown[size_t(at)];
        s.inFailedStep = true;
        pane.setLineStyle(firstShownLine() + int(at), styleOf(s.severity, true));
    }
}

void OutputPaneFeed::skipUnread(qint64 bytes) {
    if (bytes <= 0)
        return;
    dropEarliest(qint64(shown.size()));
    // Asked only after dropEarliest, which may have put the note in; asked earlier, it could lead
    // to a second note.
    const bool hadNote = hasNote();
    unreadBytes += bytes;
    updateNote(hadNote);
}

void OutputPaneFeed::dropEarliest(qint64 count) {
    count = std::min<qint64>(count, qint64(shown.size()));
    if (count == 0)
        return;
    const bool hadNote = hasNote();
    // Must come before dropped grows: from then on firstShownLine counts a note that updateNote
    // has yet to insert.
    pane.removeLines(firstShownLine(), int(count));
    shown.erase(shown.begin(), shown.begin() + count);
    firstShown += count;
    dropped += count;
    updateNote(hadNote);
}

void OutputPaneFeed::updateNote(bool noteShown) {
    if (!noteShown)
        pane.insertLine(headLines, QString());
    const QString where = QDir::toNativeSeparators(logPath);
    // The size is in units of 1024 * 1024 bytes with one decimal: 3145728 bytes read as "3.0 MB".
    pane.setLineText(
        headLines,
        unreadBytes == 0
            ? QStringLiteral("(%1 earlier lines left out; the whole output is in %2)")
                  .arg(dropped)
                  .arg(where)
            : QStringLiteral("(%1 earlier lines left out, and %2 MB of output that were not "
                             "read; the whole output is in %3)")
                  .arg(dropped)
                  .arg(double(unreadBytes) / (1024 * 1024), 0, 'f', 1)
                  .arg(where));
}

int OutputPaneFeed::firstShownLine() const {
    return headLines + (hasNote() ? 1 : 0);
}

int OutputPaneFeed::paneLineOf(qint64 outputLine) const {
    const qint64 at = outputLine - firstShown;
    if (at < 0 || at >= qint64(shown.size()))
        return -1;
    return firstShownLine() + int(at);
}

qint64 OutputPaneFeed::outputLineAt(int paneLine) const {
    const qint64 at = paneLine - firstShownLine();
    if (at < 0 || at >= qint64(shown.size()))
        return -1;
    return firstShown + at;
}

SourcePlace OutputPaneFeed::placeAt(int paneLine) const {
    const qint64 line = outputLineAt(paneLine);
    return line < 0 ? SourcePlace() : shown[size_t(line - firstShown)].place;
}

int OutputPaneFeed::endLine() const {
    return firstShownLine() + int(shown.size());
}

} // namespace modbuild
