#pragma once

#include "modbuild/OutputParser.h"
#include "modbuild/PaneMessages.h"

#include <QString>
#include <QVector>
#include <deque>
#include <memory>
#include <utility>

namespace modbuild {
class PaneSection;
class PaneSections;
} // namespace modbuild

namespace run {

// The server's lines in the output pane, coloured as the build's are. While
// a build has the pane they wait, and follow its output when it ends, so the
// console goes on below what a reload built. What the pane shows from the
// server's first line on, builds in between included, is kept to maxLines:
// past that the earliest go. Its errors are stops of F4.
class EngineOutput : public modbuild::PaneMessages {
public:
    explicit EngineOutput(modbuild::PaneSections& pane, int maxLines = kMaxLines);

    // An empty pane for a new server.
    void startAfresh();
    void line(const QString& text, modbuild::LineSeverity severity);
    // A build takes the pane; its end puts what waited after its output.
    // keepShowing: the server runs on, so the lines after the build are its
    // own again.
    void buildStarted();
    void buildEnded(bool keepShowing);

    QVector<int> messageLines() const override;

    static constexpr int kMaxLines = 20000;

private:
    void show(const QString& text, modbuild::LineSeverity severity);
    // The section its lines go to now, made after what the pane holds when
    // there is none.
    modbuild::PaneSection& section();

    modbuild::PaneSections& pane;
    const int maxLines;
    bool building = false;
    std::shared_ptr<modbuild::PaneSection> current; // none while a build has the pane
    // The first of the server's sections still shown: the bound counts from
    // its first line.
    std::shared_ptr<modbuild::PaneSection> first;
    struct Error {
        std::shared_ptr<modbuild::PaneSection> section;
        int line;
    };
    std::deque<Error> errors; // in pane order
    std::deque<std::pair<QString, modbuild::LineSeverity>> waiting;
    qint64 waitingDropped = 0;
};

} // namespace run
