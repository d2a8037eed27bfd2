/*
 * Keeps the lines in two queues under one numbering: rows, which the views know about, and
 * pending, which waits behind them. Appends and edits queue a flush on a zero timer; flush
 * announces the edited rows, then moves pending to the end of rows. Inserting and removing flush
 * first, so they work on rows alone.
 */
#include "mainwindow/OutputLines.h"

#include <QBrush>
#include <QColor>
#include <QTimer>

OutputLines::OutputLines(QObject* parent) : QAbstractListModel(parent) {}

int OutputLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

QColor OutputLines::colourOf(modbuild::LineStyle style) {
    switch (style) {
    case modbuild::LineStyle::Failed:
        return QColor(Qt::red);
    case modbuild::LineStyle::Warning:
        return QColor(0xb3, 0x59, 0x00);
    case modbuild::LineStyle::Good:
        return QColor(0x00, 0x80, 0x00);
    case modbuild::LineStyle::Plain:
        break;
    }
    return QColor();
}

// Answers for rows alone, as rowCount does, so a view gets no pending line before its insertion is
// announced.
QVariant OutputLines::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows.size()))
        return {};
    const Row& r = rows[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return r.text;
    if (role == Qt::ForegroundRole && r.style != modbuild::LineStyle::Plain)
        return QBrush(colourOf(r.style));
    return {};
}

const OutputLines::Row* OutputLines::row(int line) const {
    if (line < 0 || line >= lineCount())
        return nullptr;
    return line < int(rows.size()) ? &rows[size_t(line)] : &pending[size_t(line) - rows.size()];
}

QString OutputLines::text(int line) const {
    const Row* r = row(line);
    return r ? r->text : QString();
}

modbuild::LineStyle OutputLines::style(int line) const {
    const Row* r = row(line);
    return r ? r->style : modbuild::LineStyle::Plain;
}

void OutputLines::clear() {
    beginResetModel();
    rows.clear();
    pending.clear();
    firstChanged = lastChanged = -1;
    endResetModel();
}

void OutputLines::queueFlush() {
    if (flushQueued)
        return;
    flushQueued = true;
    // With this model as the timer's context, the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] { flush(); });
}

void OutputLines::append(const QString& text, modbuild::LineStyle style) {
    pending.push_back({text, style});
    queueFlush();
}

void OutputLines::flush() {
    flushQueued = false;
    if (firstChanged >= 0) {
        const QModelIndex from = index(firstChanged);
        const QModelIndex to = index(lastChanged);
        // Reset before the signal, so an edit made by a receiver starts a new range instead of
        // being wiped.
        firstChanged = lastChanged = -1;
        emit dataChanged(from, to);
    }
    if (pending.empty())
        return;
    const int first = int(rows.size());
    // The last row is inclusive: 10 rows and 3 pending announce 10 to 12. Nothing pending would
    // give 10 to 9, hence the return above.
    beginInsertRows(QModelIndex(), first, first + int(pending.size()) - 1);
    for (Row& r : pending)
        rows.push_back(std::move(r));
    pending.clear();
    endInsertRows();
}

void OutputLines::changed(int line) {
    // One range covers all edits: rows 3 and 9 announce 3 to 9, the untouched rows between
    // included.
    firstChanged = firstChanged < 0 ? line : std::min(firstChanged, line);
    lastChanged = std::max(lastChanged, line);
    queueFlush();
}

// A line not yet handed to the views changes where it waits.
OutputLines::Row* OutputLines::editable(int line) {
    if (line < 0 || line >= lineCount())
        return nullptr;
    return line < int(rows.size()) ? &rows[size_t(line)] : &pending[size_t(line) - rows.size()];
}

void OutputLines::setStyle(int line, modbuild::LineStyle style) {
    Row* r = editable(line);
    if (!r || r->style == style)
        return;
    r->style = style;
    if (line < int(rows.size()))
        changed(line);
}

void OutputLines::setText(int line, const QString& text) {
    Row* r = editable(line);
    if (!r)
        return;
    r->text = text;
    if (line < int(rows.size()))
        changed(line);
}

void OutputLines::insert(int line, const QString& text) {
    // Pending lines must become rows first, or the clamp would stop short of them; edited rows
    // must be announced before their numbers shift.
    flush();
    line = std::clamp(line, 0, int(rows.size()));
    beginInsertRows(QModelIndex(), line, line);
    rows.insert(rows.begin() + line, Row{text, modbuild::LineStyle::Plain});
    endInsertRows();
}

void OutputLines::remove(int line, int count) {
    flush();
    if (line < 0 || count <= 0 || line >= int(rows.size()))
        return;
    count = std::min(count, int(rows.size()) - line);
    beginRemoveRows(QModelIndex(), line, line + count - 1);
    rows.erase(rows.begin() + line, rows.begin() + line + count);
    endRemoveRows();
}
