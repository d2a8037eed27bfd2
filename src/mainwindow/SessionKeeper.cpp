/*
 * Records the open workspace, documents and window states as a Session, and reopens them from one.
 * Restoring takes the workspace first, then the documents in their saved order, and collects what
 * could not be reopened into one message, empty when nothing is missing.
 */
#include "mainwindow/SessionKeeper.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentNames.h"
#include "documents/DocumentPlace.h"
#include "documents/frmDocument.h"
#include "editor/srcText.h"
#include "platform/PathHelpers.h"
#include "platform/RegularFile.h"
#include "workspace/WorkspaceCommands.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>

namespace {
// A file there to be read; a missing one would open as an empty new text.
bool stillThere(const QString& path) {
    return QFileInfo::exists(path) && platform::regularFileProblem(path).isEmpty();
}
} // namespace

Session SessionKeeper::capture() const {
    Session session;
    if (workspace.WrkspcOpen())
        session.workspace = workspace.model().WrkspcPath();
    frmDocument* active = documents.activeDocument();
    for (frmDocument* document : documents.openDocuments()) {
        const QString path = documents::captionPath(document->windowTitle());
        if (documents::isUntitledCaption(path))
            continue;
        // Set before the push, so it is the index the entry is about to get. Untitled texts are
        // skipped and not counted: with an untitled one, a and b open and b active, it is 1.
        if (document == active)
            session.active = int(session.documents.size());
        session.documents.push_back(SessionDocument{path, document->code->CurrentLine()});
    }
    session.mainMaximized = window.isMaximized();
    session.documentsMaximized = documents.documentsMaximized();
    return session;
}

QString SessionKeeper::restore(const Session& session) {
    QStringList gone;
    if (!session.workspace.isEmpty()) {
        if (stillThere(session.workspace))
            workspace.OpenWorkspaceFile(session.workspace);
        else
            gone << session.workspace;
    }
    // Adds the flag to the current state and, unlike showMaximized, does not show the window.
    if (session.mainMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    frmDocument* active = nullptr;
    for (int i = 0; i < session.documents.size(); ++i) {
        const SessionDocument& wanted = session.documents[i];
        // Stays null both for a missing file and for one that openAtLine returns nothing for;
        // either way the path is reported.
        frmDocument* opened = nullptr;
        if (stillThere(wanted.path))
            opened = documents.openAtLine(wanted.path, wanted.line);
        if (!opened)
            gone << wanted.path;
        else if (i == session.active)
            active = opened;
    }
    // Done after the loop, since documents after the active one were opened later. The index is
    // valid here: active is set only when the loop reached it.
    if (active)
        documents::showLine(*active, session.documents[session.active].line);
    documents.setDocumentsMaximized(session.documentsMaximized);
    if (gone.isEmpty())
        return QString();
    QStringList names;
    for (const QString& path : gone)
        names << FileNameFromPath(path);
    return QStringLiteral("Not reopened, no longer there: ") + names.join(QStringLiteral(", "));
}
