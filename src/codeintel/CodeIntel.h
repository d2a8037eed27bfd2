#pragma once

#include "codeintel/ClangdSession.h"
#include "codeintel/CompileCommands.h"
#include "codeintel/DocumentSync.h"
#include "codeintel/IndexProgress.h"
#include "codeintel/LspTypes.h"
#include "codeintel/NavigationHistory.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class frmDocument;
class QMdiSubWindow;

namespace workspace {
class Workspace;
}

namespace codeintel {

class CodeIntelHost;

// Code intelligence for the mod: one clangd per workspace (or for C files
// of none), fed the workspace's compile commands and the open documents.
// The features (navigation, diagnostics, symbols, completion, rename) work
// through it; every answer comes later, from the event loop.
class CodeIntel : public QObject {
    Q_OBJECT
public:
    explicit CodeIntel(CodeIntelHost& host, QObject* parent = nullptr);
    ~CodeIntel() override;

    // The workspace was opened, changed or closed.
    void workspaceChanged(const workspace::Workspace& workspace);
    // The program closes: the server is asked to end.
    void shutdown();

    CodeIntelHost& host() { return windows; }
    ClangdSession& session() { return server; }
    DocumentSync& sync() { return *documents; }
    const IndexProgress& progress() const { return indexProgress; }

    // The active document with the server's path for it and the caret's
    // place; false (and the reason said) when there is none to ask about.
    struct Here {
        frmDocument* document = nullptr;
        QString path;
        TextPosition at;
        int position = 0; // the caret, CR LF counted
    };
    bool here(Here* h, const QString& feature);
    // The word at the caret, for the messages.
    static QString wordAt(const frmDocument& document, int position);

    // Opens the file at the place (one window per file) and remembers where
    // the caret was, for Back.
    void jumpTo(const Location& location);
    void navigateBack();
    void navigateForward();
    // Puts the caret at the place without touching the history.
    frmDocument* show(const QString& path, TextPosition at);

    void say(const QString& text);
    // A request's failure in words; empty when it was answered.
    static QString failure(const RpcReply& reply);

    // The cache folder for a workspace's database and index ("" for none).
    static QString cacheFolderFor(const QString& workspacePath);

signals:
    // The server is ready (again): answers may be asked for.
    void serverReady();
    // The index reported progress, or finished.
    void progressChanged();
    // A document window became the active one.
    void activeDocumentChanged(frmDocument* document);

private:
    void onActivated(QMdiSubWindow* window);
    void onState(ClangdSession::State state);
    // Writes the database off the window's thread, then calls done.
    void writeDatabase(const QString& folder, std::function<std::vector<CompileCommand>()> make,
                       std::function<void(bool ok)> done);
    void startFor(const QString& workspacePath, const ModFiles& files);
    void startLoose();
    NavigationHistory::Place currentPlace() const;

    CodeIntelHost& windows;
    ClangdSession server;
    std::unique_ptr<DocumentSync> documents;
    IndexProgress indexProgress;
    NavigationHistory history;
    QString runningFor;  // the workspace path the server runs for; "" loose
    QString firstSource; // of the workspace, to start the server's index with
    bool loose = false;
    bool closing = false;
    int writes = 0; // database writes started, the newest wins
    // False once this is gone: a database write finishing late does nothing.
    std::shared_ptr<bool> alive;
    QElapsedTimer messageClock; // since a feature last said something
};

} // namespace codeintel
