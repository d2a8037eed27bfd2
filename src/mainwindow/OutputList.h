#pragma once

#include "modbuild/OutputPane.h"

#include <QObject>

class OutputLines;
class QLabel;
class QListView;
class QStatusBar;

// The output pane lstOut as the builds write to it, and the build's result
// in the status bar. While lines come, the list follows its end, unless the
// user has scrolled away from it. A line too wide for the pane is shortened
// in the middle and shown whole in its tooltip.
class OutputList : public QObject, public modbuild::OutputPane {
    Q_OBJECT
public:
    OutputList(QListView& view, QStatusBar& statusBar);
    ~OutputList() override;

    void clear() override;
    void appendLine(const QString& text) override;
    void appendFailedLine(const QString& text) override;
    void appendStyledLine(const QString& text, modbuild::LineStyle style) override;
    int lineCount() const override;
    void setLineStyle(int index, modbuild::LineStyle style) override;
    void setLineText(int index, const QString& text) override;
    void insertLine(int index, const QString& text) override;
    void removeLines(int index, int count) override;
    void showBuildResult(const QString& text, bool failed) override;
    int currentLine() const override;
    void setCurrentLine(int index) override;

    const OutputLines& lines() const { return *model; }

signals:
    // A double-click on a line.
    void lineActivated(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followTheEnd();

    QListView& view;
    OutputLines* model;
    QLabel* result;
    bool followEnd = true;
};
