/*
 * Writes the server's console lines to the output pane and keeps their number bounded. line()
 * passes each line to show(), or queues it between buildStarted() and buildEnded(), which then
 * sends the queue through show() as well. show() appends to the section in current and trims from
 * the one in first.
 */
#include "run/EngineOutput.h"

#include "modbuild/OutputPaneFeed.h"
#include "modbuild/PaneSections.h"

#include <algorithm>

namespace run {

EngineOutput::EngineOutput(modbuild::PaneSections& pane, int maxLines)
    : pane(pane), maxLines(std::max(10, maxLines)) {}

void EngineOutput::startAfresh() {
    pane.clear();
    pane.pane().showBuildResult(QString(), false);
    current.reset();
    first.reset();
    errors.clear();
}

void EngineOutput::line(const QString& text, modbuild::LineSeverity severity) {
    if (!building) {
        show(text, severity);
        return;
    }
    waiting.emplace_back(text, severity);
    // The queue shares the pane's bound: with maxLines 10 and 12 lines waiting, the earliest 2 are
    // dropped and waitingDropped is 2.
    if (qint64(waiting.size()) > maxLines) {
        waiting.pop_front();
        ++waitingDropped;
    }
}

modbuild::PaneSection& EngineOutput::section() {
    // Whatever the pane holds stays; these lines come after it.
    if (!current)
        current = pane.add();
    if (!first || first->isCleared())
        first = current;
    return *current;
}

void EngineOutput::show(const QString& text, modbuild::LineSeverity severity) {
    modbuild::PaneSection& to = section();
    // lineCount() is read before the append, so it is the index the new line is about to get.
    if (severity == modbuild::LineSeverity::Error)
        errors.push_back({current, to.lineCount()});
    to.appendStyledLine(text, modbuild::OutputPaneFeed::styleOf(severity, false));
    // A tenth at a time, so the pane is not reshuffled for every line.
    if (pane.linesFrom(*first) > maxLines)
        pane.trimFrom(*first, std::max(1, maxLines / 10));
    // Lines go from the front only, or all at once with a cleared pane.
    while (!errors.empty() && errors.front().section->paneLine(errors.front().line) < 0)
        errors.pop_front();
}

void EngineOutput::buildStarted() {
    building = true;
    // With current empty, the next show() makes a section after the build's output. first stays,
    // so the bound still counts the lines before the build.
    current.reset();
}

void EngineOutput::buildEnded(bool keepShowing) {
    building = false;
    if (!keepShowing && waiting.empty())
        return;
    if (waitingDropped > 0)
        show(QStringLiteral("(%1 lines of the server left out during the build)")
                 .arg(waitingDropped),
             modbuild::LineSeverity::None);
    waitingDropped = 0;
    for (const auto& [text, severity] : waiting)
        show(text, severity);
    waiting.clear();
}

QVector<int> EngineOutput::messageLines() const {
    QVector<int> lines;
    for (const Error& error : errors) {
        const int line = error.section->paneLine(error.line);
        if (line >= 0)
            lines.push_back(line);
    }
    return lines;
}

} // namespace run
