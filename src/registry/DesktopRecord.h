#pragma once

#include "registry/MimeApps.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace registry {

// What the associations put on the user's desktop, so that unregistering
// takes away that and nothing else: the files Tarnwix wrote (the desktop
// entry, the icons, the plain alias of the program) and the ids it put into
// the user's mimeapps.list. Kept as a small text file in Tarnwix's data
// folder.
struct DesktopRecord {
    QStringList files;
    QList<MimeAppsAddition> additions;
    bool listMade = false; // the user's mimeapps.list did not exist before

    static DesktopRecord read(const QString& path);
    bool write(const QString& path, QString* error) const;

    void addFile(const QString& path);
    void addAdditions(const QList<MimeAppsAddition>& more);
    bool operator==(const DesktopRecord& o) const {
        return files == o.files && additions == o.additions && listMade == o.listMade;
    }
};

} // namespace registry
