#pragma once

#include "modbuild/OutputPane.h"

class QLabel;
class QListWidget;
class QStatusBar;

// The output pane lstOut as the builds write to it, and the build's result
// in the status bar. While lines come, the list follows its end, unless the
// user has scrolled away from it.
class OutputList : public modbuild::OutputPane {
public:
    OutputList(QListWidget& list, QStatusBar& statusBar);
    void clear() override;
    void appendLine(const QString& text) override;
    void appendFailedLine(const QString& text) override;
    void showBuildResult(const QString& text, bool failed) override;
    int currentLine() const override;
    void setCurrentLine(int index) override;

private:
    void append(const QString& text, bool failed);

    QListWidget& list;
    QLabel* result;
    bool followEnd = true;
    bool scrollPending = false;
};
