#pragma once

#include "mainwindow/RecentFiles.h"
#include "settings/SessionStore.h"

#include <QObject>
#include <memory>

class Program;
class QMainWindow;
class SessionKeeper;
class SettingsBackend;

// What the main window keeps between runs beside the tool settings: the
// recent files and workspaces of the File menu, the folder the file dialogs
// start in, and the session a start without files comes back to.
class MainMemory : public QObject {
    Q_OBJECT
public:
    // fileSlots and separator: the File menu's entries for files;
    // workspaces: the Recent Workspaces submenu.
    MainMemory(QMainWindow& window, Program& program, QVector<QAction*> fileSlots,
               QAction* separator, QMenu& workspaces);
    ~MainMemory() override;

    // At load, after the tool settings.
    void read(SettingsBackend& backend);
    // At a start with no files to open: the last session again.
    void restoreSession();
    // Before the windows close, so the session is what the user left.
    void takeSession();
    // At unload.
    void write(SettingsBackend& backend);

    const RecentLists& recent() const { return recentFiles.lists(); }

private:
    // The active document's folder, else the workspace's.
    QString workFolder() const;

    Program& program;
    std::unique_ptr<SessionKeeper> keeper;
    RecentFiles recentFiles;
    Session stored;
    Session taken;
};
