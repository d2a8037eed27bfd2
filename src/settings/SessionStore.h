#pragma once

#include "settings/SettingsStore.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the program keeps between runs beside the tool settings: the files
// and workspaces opened last, the folder the last file dialog was left in,
// and the session to come back to. Its keys live in the same section as the
// tool settings and are read and written after them, so those keep their
// order and meaning.
struct RecentLists {
    QStringList files;      // most recent first
    QStringList workspaces; // most recent first
    QString lastFolder;
};

struct SessionDocument {
    QString path;
    int line = 1; // of the caret, from 1
};

struct Session {
    QString workspace;                  // empty: none was open
    QVector<SessionDocument> documents; // in the order the windows were made
    int active = -1;                    // index of the active one, -1: none
    bool mainMaximized = false;
    bool documentsMaximized = false;
};

class SessionStore {
public:
    static const int kRecentFiles = 3;      // the File menu's slots
    static const int kRecentWorkspaces = 5; // the Recent Workspaces submenu

    explicit SessionStore(SettingsBackend& backend) : backend(backend) {}

    RecentLists readRecent();
    void writeRecent(const RecentLists& recent);
    Session readSession();
    void writeSession(const Session& session);

private:
    QStringList readList(const QString& prefix, int limit);
    void writeList(const QString& prefix, const QStringList& list, int limit);

    SettingsBackend& backend;
};

// The list with the path in front, once (any other name for the same file
// taken out), at most limit long.
QStringList withRecent(const QStringList& list, const QString& path, int limit);
