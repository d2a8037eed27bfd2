#pragma once

#include "settings/SessionStore.h"

#include <QObject>
#include <QVector>
#include <functional>

class QAction;
class QMenu;

// The files and workspaces opened last, shown in the File menu: the
// menu's file slots and the Recent Workspaces submenu, most recent first.
// One that is no longer there is left out when the menu is shown.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const QString& path)>;
    // The File menu's entries for files, with the separator after
    // them; workspaces: the submenu.
    RecentFiles(QVector<QAction*> fileSlots, QAction* separator, QMenu& workspaces, Open openFile,
                Open openWorkspace, QObject* parent = nullptr);

    void setLists(const RecentLists& lists);
    const RecentLists& lists() const { return recent; }

    void fileOpened(const QString& path);
    void workspaceOpened(const QString& path);
    // Shows the lists as they are (the files still there).
    void refresh();

private:
    QVector<QAction*> fileSlots;
    QAction* separator;
    QMenu& workspaceMenu;
    Open openFile, openWorkspace;
    RecentLists recent;
};
