#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace commands {

// A command as the palette matches it.
struct PaletteEntry {
    QString id;
    QString place; // the menu it is in, or empty
    QString name;  // its caption without the access key
};

// The ids of the entries whose place and name hold every word of the query
// (case ignored), best first: names that start with the query, then names
// with a word that starts with the query's first word, then the rest; within
// each, in the order of their labels. An empty query gives every entry.
QStringList filterCommands(const std::vector<PaletteEntry>& entries, const QString& query);

} // namespace commands
