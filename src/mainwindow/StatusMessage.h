#pragma once

#include "search/SearchStatus.h"

class QLabel;
class QStatusBar;

// A line in the status bar for what a command has to say (nothing found, a
// search that went round the end, how many were replaced, files of the last
// session that are gone); the next command takes it away.
class StatusMessage : public search::SearchStatus {
public:
    explicit StatusMessage(QStatusBar& bar);

    void show(const QString& text);
    void clear() { show(QString()); }
    QString text() const;

    void showSearchStatus(const QString& text) override { show(text); }

private:
    QLabel* label;
};
