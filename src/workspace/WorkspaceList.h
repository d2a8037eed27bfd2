#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace workspace {

// A fixed list of full paths: entries 0 to count - 1 in file order, empty
// strings from count up to the capacity.
class WorkspaceList {
public:
    explicit WorkspaceList(int capacity) : entries(capacity) {}

    int capacity() const { return int(entries.size()); }
    qint16 count() const { return used; }
    bool isFull() const { return used >= capacity(); }
    const QString& operator[](int index) const { return entries.at(index); }
    QStringList paths() const { return QStringList(entries.begin(), entries.begin() + used); }

    void append(const QString& path) { entries.at(used++) = path; }
    void clear() {
        for (int i = 0; i < used; ++i)
            entries[i].clear();
        used = 0;
    }

private:
    std::vector<QString> entries;
    qint16 used = 0;
};

} // namespace workspace
