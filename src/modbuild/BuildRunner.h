#pragma once

#include "modbuild/BuildOutput.h"
#include "modbuild/ModuleAssembly.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {
class ProcessWait;
struct ProcessEnd;
} // namespace platform

namespace modbuild {

class OutputPane;
struct ComposedBatch;

// The build run: writes the batch and a fresh error file, runs the batch
// through the redirector, and shows what the tools print in the output pane
// while they print it (the lines of a failed step marked), then "Done", and
// the result in the status bar; failures go to a message box. Nothing waits:
// the redirector's end and a timer that reads the error file as it grows
// drive the rest from the event loop, in slices. The pane holds the last
// lines of an output of any size.
class BuildRunner {
public:
    BuildRunner(OutputPane& lstOut, QWidget* dialogParent, QString programFolder);
    // Ends a build still running, and every process it started.
    ~BuildRunner();

    // sourceFiles: the workspace's other sources, which place the error file.
    // Ignored while a build runs.
    void RunBuildBatch(const ComposedBatch& batch, const QStringList& sourceFiles);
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
    // name none or are not the last build's output.
    SourcePlace placeOf(int paneLine) const;
    // The message after (before) the pane line that F4 (Shift+F4) goes to:
    // the errors in output order, then the warnings, round again. Its pane
    // line is that of the note of left-out lines when its own has gone.
    struct MessageStop {
        int paneLine = -1;
        SourcePlace place;
    };
    std::optional<MessageStop> nextMessage(int paneLine, bool forward);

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

    OutputPane& lstOut;
    QWidget* dialogParent;
    QString programFolder;
    int paneLineLimit = kPaneLineLimit;
    std::unique_ptr<platform::ProcessWait> rd;
    std::unique_ptr<Session> session;
    std::unique_ptr<Session> lastSession; // the ended build, for its places
    QString endResult;
    bool endFailed = false;
};

} // namespace modbuild
