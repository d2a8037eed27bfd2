#include "workspace/FolderListing.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

namespace workspace {

namespace {

QString listingProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("It is not there");
    if (!info.isDir())
        return QStringLiteral("It is not a folder");
    if (!info.isReadable() || !QDir(folder).isReadable())
        return QStringLiteral("Permission denied");
    return QString();
}

} // namespace

FolderListing::FolderListing(const QString& folder) : unreadable(listingProblem(folder)) {
    if (unreadable.isEmpty())
        entries = std::make_unique<QDirIterator>(folder, QDir::Files | QDir::Hidden | QDir::System);
}

FolderListing::~FolderListing() = default;

bool FolderListing::readFor(int milliseconds) {
    if (!entries)
        return true;
    QElapsedTimer clock;
    clock.start();
    // The clock is read every few hundred names, not at every one.
    while (entries->hasNext()) {
        for (int i = 0; i < 256 && entries->hasNext(); ++i) {
            entries->next();
            names << entries->fileName();
        }
        if (clock.elapsed() >= milliseconds)
            return !entries->hasNext();
    }
    entries.reset();
    return true;
}

QStringList FolderListing::sortedNames() {
    // Folded once each rather than at every comparison.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(names[i].toCaseFolded(), i);
    std::sort(keys.begin(), keys.end(), [this](const auto& a, const auto& b) {
        const int folded = a.first.compare(b.first);
        return folded != 0 ? folded < 0 : names[a.second] < names[b.second];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys)
        sorted << names[key.second];
    names.clear();
    return sorted;
}

} // namespace workspace
