#pragma once

#include "editor/SlicedWork.h"
#include "search/FindInFiles.h"

#include <QMdiSubWindow>
#include <QVector>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QTimer;

// The Find in Files output window: runs the pending search on its timer, by
// parts so the window never stops, and keeps the log of every search made
// while it stays open. A double-click or Enter on a hit's line opens its
// file at the line.
class frmOut : public QMdiSubWindow {
    Q_OBJECT
public:
    // search makes the run of one search.
    using Search = std::function<std::unique_ptr<search::FindInFilesRun>()>;
    explicit frmOut(Search search, QWidget* parent = nullptr);

    QPlainTextEdit* Text1() const { return log; }
    QTimer* Timer1() const { return timer; }
    // A search is waiting for the timer or under way.
    bool searching() const { return searchPending || work.running(); }
    // The next tick runs a search (after the one under way).
    void startSearch() { searchPending = true; }

    void Timer1_Timer();

    // The hit shown on a line of the log (from 0); false for other lines.
    bool hitAt(int logLine, QString* path, int* line) const;

Q_SIGNALS:
    void hitChosen(const QString& path, int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append(const QVector<search::LogLine>& lines);
    void choose(int logLine);

    Search search;
    QPlainTextEdit* log;
    QTimer* timer;
    bool searchPending = true;
    std::unique_ptr<search::FindInFilesRun> run;
    // Per line of the log, the hit it shows (no path for other lines).
    QVector<search::LogLine> places;
    editor::SlicedWork work;
};
