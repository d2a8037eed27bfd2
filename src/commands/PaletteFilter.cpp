/*
 * Picks the palette entries that match a typed query and sorts them by how well the name fits.
 * Each word must occur somewhere in the place and name together; the rank then looks at the name
 * alone.
 */
#include "commands/PaletteFilter.h"

#include <algorithm>

namespace commands {

namespace {

// The order of the values is the sort order, best first.
enum Rank { NameStarts, WordStarts, Contains };

Rank rankOf(const PaletteEntry& entry, const QString& query, const QString& firstWord) {
    const QString name = entry.name.simplified();
    if (name.startsWith(query, Qt::CaseInsensitive))
        return NameStarts;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word.startsWith(firstWord, Qt::CaseInsensitive))
            return WordStarts;
    return Contains;
}

QString labelOf(const PaletteEntry& entry) {
    return entry.place.isEmpty() ? entry.name : entry.place + QStringLiteral(": ") + entry.name;
}

} // namespace

QStringList filterCommands(const std::vector<PaletteEntry>& entries, const QString& query) {
    const QString wanted = query.simplified();
    const QStringList words = wanted.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    struct Match {
        Rank rank;
        QString label;
        QString id;
    };
    std::vector<Match> matches;
    for (const PaletteEntry& entry : entries) {
        // The words may match in any order and across both parts: "as file" finds "Save As..." in
        // File.
        const QString text = entry.place + QLatin1Char(' ') + entry.name;
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        if (!all)
            continue;
        // With no words all_of is true for each entry, and words.first() would have nothing to
        // return. One shared rank leaves the labels to decide the order.
        const Rank rank = words.isEmpty() ? NameStarts : rankOf(entry, wanted, words.first());
        matches.push_back({rank, labelOf(entry), entry.id});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return QString::compare(a.label, b.label, Qt::CaseInsensitive) < 0;
    });
    QStringList ids;
    for (const Match& m : matches)
        ids << m.id;
    return ids;
}

} // namespace commands
