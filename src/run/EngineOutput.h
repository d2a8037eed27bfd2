#pragma once

#include "modbuild/OutputParser.h"
#include "modbuild/PaneMessages.h"

#include <QString>
#include <QVector>
#include <deque>
#include <utility>

namespace modbuild {
class OutputPane;
}

namespace run {

// The server's lines in the output pane, coloured as the build's are, at
// most maxLines of them (the earliest go). While a build has the pane they
// wait, and follow its output when it ends. Its errors are the stops of F4.
class EngineOutput : public modbuild::PaneMessages {
public:
    explicit EngineOutput(modbuild::OutputPane& pane, int maxLines = kMaxLines);

    // An empty pane for a new server.
    void startAfresh();
    void line(const QString& text, modbuild::LineSeverity severity);
    // A build takes the pane (and clears it); its end puts what waited after
    // its output. keepShowing: the server runs on, so the lines after the
    // build are its own again.
    void buildStarted();
    void buildEnded(bool keepShowing);

    bool shown() const override { return inPane; }
    int firstLine() const override { return first; }
    int nextMessageLine(int paneLine, bool forward) const override;

    static constexpr int kMaxLines = 20000;

private:
    void show(const QString& text, modbuild::LineSeverity severity);

    modbuild::OutputPane& pane;
    const int maxLines;
    bool inPane = false;
    bool building = false;
    int first = 0;              // the pane line of its first line
    int count = 0;              // its lines in the pane
    std::deque<int> errorLines; // pane lines, in order
    std::deque<std::pair<QString, modbuild::LineSeverity>> waiting;
    qint64 waitingDropped = 0;
};

} // namespace run
