#pragma once

#include "settings/SessionStore.h"

#include <QString>

class DocumentCommands;
class QMainWindow;
class WorkspaceCommands;

// The session a start without files comes back to: the workspace, the
// document windows at their caret lines with the active one in front, the
// main window maximized or not, and documents maximized or not.
class SessionKeeper {
public:
    SessionKeeper(QMainWindow& window, DocumentCommands& documents, WorkspaceCommands& workspace)
        : window(window), documents(documents), workspace(workspace) {}

    // As it is now, taken before the windows close. Untitled texts are no
    // part of it.
    Session capture() const;
    // Opens it again. A file or workspace no longer there (or no longer a
    // file that can be read) is passed over; what was is said in the answer,
    // one line for all, empty when everything came back.
    QString restore(const Session& session);

private:
    QMainWindow& window;
    DocumentCommands& documents;
    WorkspaceCommands& workspace;
};
