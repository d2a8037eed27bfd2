/*
 * Colours a text by handing each line to a LineEngine with the state the line before it left. The
 * pass over a box keeps its place in ScanProgress, so it can stop and go on in a later call,
 * provided the text has not changed meanwhile. The pass without a box runs through in one go and
 * yields states alone.
 */
#include "editor/LineColouring.h"

namespace editor {

namespace {

// A line longer than this is coloured by stretches, where the engine can.
constexpr qsizetype kStretch = 16 * 1024;

// The end of the stretch of [at, lineEnd) to colour next: the line's end, or
// a blank a stretch on.
qsizetype stretchEnd(const QString& text, qsizetype at, qsizetype lineEnd, bool splits) {
    // A rest of up to 32768 characters goes in one piece. From a longer one at least 16384 are
    // taken, up to the next blank, so that no word is cut.
    if (!splits || lineEnd - at <= 2 * kStretch)
        return lineEnd;
    for (qsizetype i = at + kStretch; i < lineEnd; ++i)
        if (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))
            return i;
    return lineEnd;
}

} // namespace

bool colourByLines(ScratchBox& box, LineEngine& engine, ScanProgress& progress,
                   std::vector<LineState>* starts, const PauseRequested& pauseRequested) {
    const QString& text = box.text();
    const qsizetype n = text.size();
    if (progress.position == 0) {
        progress.length = n + 1;
        progress.position = 1;
        progress.state = engine.firstState(text);
        progress.midLine = false;
    }
    qsizetype at = progress.position - 1;
    qsizetype lineEnd = -1;
    while (at <= n) {
        if (!progress.midLine && starts)
            starts->push_back(progress.state);
        // Found once for all the stretches of a line; the initial -1 makes a resumed call search
        // again.
        if (lineEnd < at) {
            lineEnd = text.indexOf(QLatin1String("\r\n"), at);
            if (lineEnd < 0)
                lineEnd = n;
        }
        const qsizetype end = stretchEnd(text, at, lineEnd, engine.splitsLines());
        progress.state = engine.scan(QStringView(text).mid(at, end - at), progress.state,
                                     LineSink{&box, int(at)});
        progress.midLine = end < lineEnd;
        if (!progress.midLine) {
            progress.state = engine.lineEnded(progress.state);
            const qint64 colour = lineEnd < n ? engine.breakColour(progress.state) : -1;
            if (colour >= 0)
                box.setColour(int(lineEnd), 2, colour);
        }
        // A text ending in CR LF leaves at equal to n here, so the loop runs once more and the
        // empty last line gets its state too.
        at = progress.midLine ? end : lineEnd + 2;
        progress.position = at + 1;
        if (at < n && pauseRequested && pauseRequested())
            return false;
    }
    progress.position = progress.length + 1;
    return true;
}

LineState statesOf(QStringView text, LineEngine& engine, LineState state,
                   std::vector<LineState>* starts) {
    for (qsizetype at = 0;;) {
        // A text ending in a break has an empty last line: two lines with a break each put three
        // states here.
        if (starts)
            starts->push_back(state);
        qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        const bool last = end < 0;
        if (last)
            end = text.size();
        qsizetype lineEnd = end;
        if (lineEnd > at && text[lineEnd - 1] == QLatin1Char('\r'))
            --lineEnd;
        state = engine.lineEnded(engine.scan(text.mid(at, lineEnd - at), state, LineSink{}));
        if (last)
            return state;
        at = end + 1;
    }
}

} // namespace editor
