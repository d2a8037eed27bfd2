#pragma once

#include "modbuild/OutputPane.h"

#include <QAbstractListModel>
#include <deque>

// The output pane's lines as a list model: a line is its text and style.
// Lines taken away at the front or added at the end cost little however
// many there are, and lines appended together reach the views together.
class OutputLines : public QAbstractListModel {
    Q_OBJECT
public:
    explicit OutputLines(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The lines, appended ones included.
    int lineCount() const { return int(rows.size() + pending.size()); }
    QString text(int line) const;
    modbuild::LineStyle style(int line) const;

    void clear();
    // Appended lines, and new styles and texts, reach the views on the next
    // turn of the event loop, or before lines are inserted or removed.
    void append(const QString& text, modbuild::LineStyle style);
    void setStyle(int line, modbuild::LineStyle style);
    void setText(int line, const QString& text);
    void insert(int line, const QString& text);
    void remove(int line, int count);
    // Hands what changed to the views now.
    void flush();

    static QColor colourOf(modbuild::LineStyle style);

private:
    struct Row {
        QString text;
        modbuild::LineStyle style;
    };
    const Row* row(int line) const;
    Row* editable(int line);
    // Lines changed together (a failed step's) reach the views together.
    void changed(int line);
    void queueFlush();

    std::deque<Row> rows;
    std::deque<Row> pending;
    bool flushQueued = false;
    int firstChanged = -1;
    int lastChanged = -1;
};
