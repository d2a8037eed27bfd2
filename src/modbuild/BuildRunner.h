#pragma once

#include <QString>
#include <QStringList>

class CTextBoxEx;
class QWidget;

namespace modbuild {

class OutputPane;

// The build run: writes the batch and a fresh error file, runs the batch
// through the redirector, waits for it and shows what the tools printed in the
// output list, ending with "Done"; failures go to a message box.
class BuildRunner {
public:
    BuildRunner(OutputPane& lstOut, CTextBoxEx& lineBuffer, QWidget* dialogParent,
                QString programFolder);

    // sourceFiles: the workspace's other sources, which place the error file.
    void RunBuildBatch(const QString& batchPath, const QString& batchText,
                       const QStringList& sourceFiles);
    bool isRunning() const { return running; }

private:
    void reportError(const QString& reason);

    OutputPane& lstOut;
    CTextBoxEx& lineBuffer;
    QWidget* dialogParent;
    QString programFolder;
    bool running = false;
};

} // namespace modbuild
