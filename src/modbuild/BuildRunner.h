#pragma once

#include "modbuild/BuildOutput.h"
#include "modbuild/MessageWalk.h"
#include "modbuild/ModuleAssembly.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {
class ProcessWait;
struct ProcessEnd;
} // namespace platform

namespace modbuild {

class PaneSection;
class PaneSections;
struct ComposedBatch;

// Where a build's output goes.
enum class PaneStart {
    Cleared, // a build of its own: the pane is cleared for it
    Kept,    // one of a run of builds: after what the pane holds
};

// The build run: writes the batch and a fresh error file, runs the batch
// through the redirector, and shows what the tools print in the output pane
// while they print it (the lines of a failed step marked), then "Done", and
// the result in the status bar; failures go to a message box. Nothing waits:
// the redirector's end and a timer that reads the error file as it grows
// drive the rest from the event loop, in slices. The pane holds the last
// lines of an output of any size. The builds whose output is still in the
// pane keep the places of their lines.
class BuildRunner {
public:
    BuildRunner(PaneSections& lstOut, QWidget* dialogParent, QString programFolder);
    // Ends a build still running, and every process it started.
    ~BuildRunner();

    // sourceFiles: the workspace's other sources, which place the error file.
    // Ignored while a build runs.
    void RunBuildBatch(const ComposedBatch& batch, const QStringList& sourceFiles,
                       PaneStart start = PaneStart::Cleared);
    bool isRunning() const;
    // Ends rd and every process it started; the output so far, "Build
    // stopped" and "Done" are shown before this returns.
    void stop();
    // Told true when a build starts and false when it has ended.
    std::function<void(bool running)> runningChanged;
    // How the last build ended, as the status bar showed it.
    const QString& lastResult() const { return endResult; }
    bool lastFailed() const { return endFailed; }

    // The place a line of the output pane names; an empty path for lines that
    // name none or are no build's output.
    SourcePlace placeOf(int paneLine) const;
    // The messages F4 goes to, builds in pane order: their errors in output
    // order, then their warnings. A message whose line has gone is stood for
    // by the note of left-out lines, while that is shown.
    QVector<MessageStop> messageStops() const;

    // How many output lines the pane keeps at most (tests make it small).
    void setPaneLineLimit(int lines) { paneLineLimit = lines; }
    static constexpr int kPaneLineLimit = 100000;

private:
    class Session;
    void rdEnded(const platform::ProcessEnd& end);
    void pump();
    void complete(bool stopped);
    void ended(const QString& result, bool failed);
    void reportError(const QString& reason);
    // The running build and those before it whose lines are still shown.
    std::vector<const Session*> shownSessions() const;

    PaneSections& lstOut;
    QWidget* dialogParent;
    QString programFolder;
    int paneLineLimit = kPaneLineLimit;
    std::unique_ptr<platform::ProcessWait> rd;
    std::unique_ptr<Session> session;
    std::vector<std::unique_ptr<Session>> endedSessions; // for their places
    QString endResult;
    bool endFailed = false;
};

} // namespace modbuild
