#pragma once

#include "modbuild/BuildOutput.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CTextBoxEx;
class QWidget;

namespace platform {
class ProcessWait;
struct ProcessEnd;
} // namespace platform

namespace modbuild {

class OutputPane;

// The build run: writes the batch and a fresh error file, runs the batch
// through the redirector and, when it has ended, shows what the tools printed
// in the output pane (the lines of a failed step marked), then "Done", and
// the result in the status bar; failures go to a message box. Nothing waits:
// the redirector's end drives the rest from the event loop.
class BuildRunner {
public:
    BuildRunner(OutputPane& lstOut, CTextBoxEx& lineBuffer, QWidget* dialogParent,
                QString programFolder);
    // Ends a build still running, and every process it started.
    ~BuildRunner();

    // sourceFiles: the workspace's other sources, which place the error file.
    // Ignored while a build runs.
    void RunBuildBatch(const QString& batchPath, const QString& batchText,
                       const QStringList& sourceFiles);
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
    // The next (or previous) pane line after paneLine that names a place,
    // wrapping round; -1 when none does.
    int nextPlaceLine(int paneLine, bool forward) const;

private:
    void rdEnded(const platform::ProcessEnd& end);
    void showOutput(int rdExitCode, bool stopped);
    void ended(const QString& result, bool failed);
    void reportError(const QString& reason);

    OutputPane& lstOut;
    CTextBoxEx& lineBuffer;
    QWidget* dialogParent;
    QString programFolder;
    std::unique_ptr<platform::ProcessWait> rd;
    QString errorPath;
    BuildOutput output;
    int firstOutputLine = 1; // the pane line of the output's first line
    QString endResult;
    bool endFailed = false;
};

} // namespace modbuild
