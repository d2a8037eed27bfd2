/*
 * Keeps each place in its own row as three strings, path, start line and start column: setEntries
 * writes them, and locationAt reads them back for both activation and step.
 */
#include "codeintel/LocationList.h"

namespace codeintel {

namespace {
const int locationRole = Qt::UserRole;
}

LocationList::LocationList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (const auto l = locationAt(row(item)))
            emit locationActivated(*l);
    });
}

void LocationList::setEntries(const std::vector<Entry>& entries) {
    clear();
    for (const Entry& e : entries) {
        auto* item = new QListWidgetItem(e.text, this);
        item->setData(locationRole,
                      QVariant::fromValue(
                          QStringList{e.location.path, QString::number(e.location.range.start.line),
                                      QString::number(e.location.range.start.column)}));
    }
}

std::optional<Location> LocationList::locationAt(int r) const {
    const QListWidgetItem* i = item(r);
    if (!i)
        return std::nullopt;
    const QStringList parts = i->data(locationRole).toStringList();
    if (parts.size() != 3)
        return std::nullopt;
    Location l;
    l.path = parts[0];
    l.range.start = {parts[1].toInt(), parts[2].toInt()};
    // Only the start was stored, so the range comes back empty, at that point.
    l.range.end = l.range.start;
    return l;
}

std::optional<Location> LocationList::step(int by) {
    const int n = count();
    if (n == 0)
        return std::nullopt;
    // With 5 rows and none current, a step of 1 goes from -1 to row 0, and a step of -1 from 5 to
    // row 4. Adding n before the second % is needed because C++ gives a negative remainder for a
    // negative sum.
    const int from = currentRow() < 0 ? (by > 0 ? -1 : n) : currentRow();
    const int to = ((from + by) % n + n) % n;
    setCurrentRow(to);
    scrollToItem(item(to));
    return locationAt(to);
}

QString placeText(const Location& location, const QString& text) {
    return location.path + ':' + QString::number(location.range.start.line + 1) +
           QStringLiteral(": ") + text.trimmed();
}

} // namespace codeintel
