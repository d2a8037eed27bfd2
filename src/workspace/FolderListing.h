#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QDirIterator;

namespace workspace {

// The files of one folder (hidden and system ones too), read a slice at a
// time so that a folder of a hundred thousand files never holds the window,
// and given in the file list's order: by name, letter case ignored.
class FolderListing {
public:
    explicit FolderListing(const QString& folder);
    ~FolderListing();

    // Why the folder cannot be listed (the system's words); empty when it can.
    const QString& problem() const { return unreadable; }
    // Reads on for about the given time; true once every name is in.
    bool readFor(int milliseconds);
    // Every name, sorted; only once readFor answered true.
    QStringList sortedNames();

private:
    QString unreadable;
    std::unique_ptr<QDirIterator> entries;
    QStringList names;
};

} // namespace workspace
