#include "run/EngineOutput.h"

#include "modbuild/OutputPane.h"
#include "modbuild/OutputPaneFeed.h"

#include <algorithm>

namespace run {

EngineOutput::EngineOutput(modbuild::OutputPane& pane, int maxLines)
    : pane(pane), maxLines(std::max(10, maxLines)) {}

void EngineOutput::startAfresh() {
    pane.clear();
    pane.showBuildResult(QString(), false);
    inPane = true;
    first = 0;
    count = 0;
    errorLines.clear();
}

void EngineOutput::line(const QString& text, modbuild::LineSeverity severity) {
    if (building) {
        waiting.emplace_back(text, severity);
        if (qint64(waiting.size()) > maxLines) {
            waiting.pop_front();
            ++waitingDropped;
        }
        return;
    }
    if (!inPane) {
        // Whatever the pane holds stays; these lines come after it.
        inPane = true;
        first = pane.lineCount();
        count = 0;
        errorLines.clear();
    }
    show(text, severity);
}

void EngineOutput::show(const QString& text, modbuild::LineSeverity severity) {
    if (severity == modbuild::LineSeverity::Error)
        errorLines.push_back(first + count);
    pane.appendStyledLine(text, modbuild::OutputPaneFeed::styleOf(severity, false));
    ++count;
    if (count <= maxLines)
        return;
    // A tenth at a time, so the pane is not reshuffled for every line.
    const int gone = std::max(1, maxLines / 10);
    pane.removeLines(first, gone);
    count -= gone;
    while (!errorLines.empty() && errorLines.front() < first + gone)
        errorLines.pop_front();
    for (int& l : errorLines)
        l -= gone;
}

void EngineOutput::buildStarted() {
    building = true;
    inPane = false;
    errorLines.clear();
}

void EngineOutput::buildEnded(bool keepShowing) {
    building = false;
    if (!keepShowing && waiting.empty())
        return;
    inPane = true;
    first = pane.lineCount();
    count = 0;
    if (waitingDropped > 0)
        show(QStringLiteral("(%1 lines of the server left out during the build)")
                 .arg(waitingDropped),
             modbuild::LineSeverity::None);
    waitingDropped = 0;
    for (const auto& [text, severity] : waiting)
        show(text, severity);
    waiting.clear();
}

int EngineOutput::nextMessageLine(int paneLine, bool forward) const {
    if (!inPane || errorLines.empty())
        return -1;
    if (forward) {
        const auto it = std::upper_bound(errorLines.begin(), errorLines.end(), paneLine);
        return it == errorLines.end() ? errorLines.front() : *it;
    }
    const auto it = std::lower_bound(errorLines.begin(), errorLines.end(), paneLine);
    return it == errorLines.begin() ? errorLines.back() : *std::prev(it);
}

} // namespace run
