#pragma once

#include <QMdiSubWindow>
#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QTimer;

// The Find in Files output window: runs the pending search on its timer and
// keeps the log of every search made while it stays open.
class frmOut : public QMdiSubWindow {
    Q_OBJECT
public:
    // search gives the log lines of one search.
    explicit frmOut(std::function<QStringList()> search, QWidget* parent = nullptr);

    QPlainTextEdit* Text1() const { return log; }
    QTimer* Timer1() const { return timer; }
    bool searching() const { return searchPending; }
    // The next tick runs a search.
    void startSearch() { searchPending = true; }

    void Timer1_Timer();

private:
    std::function<QStringList()> search;
    QPlainTextEdit* log;
    QTimer* timer;
    bool searchPending = true;
};
