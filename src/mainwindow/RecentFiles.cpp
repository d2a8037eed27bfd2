/*
 * Keeps the recent lists and mirrors them into menu actions. Changes to the lists end in refresh,
 * which filters out missing files for display only: the stored lists keep those paths, so an entry
 * reappears once its file is back. File slots are fixed actions that get new text and data, while
 * workspace entries are rebuilt each time.
 */
#include "mainwindow/RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {
// Keeps the order given; a directory does not count as a file.
QStringList stillThere(const QStringList& paths) {
    QStringList there;
    for (const QString& path : paths)
        if (QFileInfo(path).isFile())
            there << path;
    return there;
}

// "&1 path": the number is the access key; an ampersand in the path is text.
QString entryText(int number, const QString& path) {
    // Number 2 and path "R&D/a.c" give "&2 R&&D/a.c".
    return QStringLiteral("&%1 ").arg(number) + QString(path).replace('&', QLatin1String("&&"));
}
} // namespace

RecentFiles::RecentFiles(QVector<QAction*> entries, QAction* separator, QMenu& workspaces,
                         Open openFile, Open openWorkspace, QObject* parent)
    : QObject(parent), fileSlots(std::move(entries)), separator(separator),
      workspaceMenu(workspaces), openFile(std::move(openFile)),
      openWorkspace(std::move(openWorkspace)) {
    for (QAction* slot : fileSlots)
        connect(slot, &QAction::triggered, this, [this, slot] {
            // Read at the click, so one connection per slot serves whatever path refresh last
            // stored there.
            const QString path = slot->data().toString();
            // Without this-> the name would mean the constructor's parameter, already moved from.
            if (!path.isEmpty())
                this->openFile(path);
        });
    connect(&workspaceMenu, &QMenu::aboutToShow, this, &RecentFiles::refresh);
    refresh();
}

void RecentFiles::setLists(const RecentLists& lists) {
    recent = lists;
    refresh();
}

void RecentFiles::fileOpened(const QString& path) {
    recent.files = withRecent(recent.files, path, SessionStore::kRecentFiles);
    refresh();
}

void RecentFiles::workspaceOpened(const QString& path) {
    recent.workspaces = withRecent(recent.workspaces, path, SessionStore::kRecentWorkspaces);
    refresh();
}

void RecentFiles::refresh() {
    const QStringList files = stillThere(recent.files);
    // With 5 slots and 3 files, the last two are hidden and emptied; files beyond the slots are
    // not shown.
    for (int i = 0; i < fileSlots.size(); ++i) {
        const bool shown = i < files.size();
        fileSlots[i]->setVisible(shown);
        fileSlots[i]->setText(shown ? entryText(i + 1, files[i]) : QString());
        fileSlots[i]->setData(shown ? files[i] : QString());
    }
    if (separator)
        separator->setVisible(!files.isEmpty());

    workspaceMenu.clear();
    const QStringList workspaces = stillThere(recent.workspaces);
    for (int i = 0; i < workspaces.size(); ++i) {
        QAction* entry = workspaceMenu.addAction(entryText(i + 1, workspaces[i]));
        entry->setObjectName(QStringLiteral("mnuFileRecentWorkspace%1").arg(i + 1));
        // The path is captured by copy, as the list is local to this call.
        connect(entry, &QAction::triggered, this,
                [this, path = workspaces[i]] { openWorkspace(path); });
    }
    workspaceMenu.menuAction()->setEnabled(!workspaces.isEmpty());
}
