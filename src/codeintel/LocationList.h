#pragma once

#include "codeintel/LspTypes.h"

#include <QListWidget>
#include <optional>
#include <vector>

namespace codeintel {

// A list of places as "path:line: text" lines (References, Problems): a
// double-click or Enter on a line opens its place.
class LocationList : public QListWidget {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        Location location;
    };

    explicit LocationList(const QString& objectName, QWidget* parent = nullptr);

    void setEntries(const std::vector<Entry>& entries);
    // Moves the current line by step (wrapping round) and gives its place.
    std::optional<Location> step(int step);
    std::optional<Location> locationAt(int row) const;

signals:
    void locationActivated(const codeintel::Location& location);
};

// A place as the lists show it: the path, the 1-based line, the text.
QString placeText(const Location& location, const QString& text);

} // namespace codeintel
