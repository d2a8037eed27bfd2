#pragma once

#include "platform/FileStamp.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class frmDocument;
class QTimer;

namespace codeintel {

class ClangdSession;

// Keeps the server's copy of the open C documents: opened when a window
// shows one, its whole text sent again after a short pause in typing (never
// at every key), closed with its window. A window's text goes only once it
// is all in (a large file is loaded by parts).
class DocumentSync : public QObject {
    Q_OBJECT
public:
    explicit DocumentSync(ClangdSession& session, QObject* parent = nullptr);
    ~DocumentSync() override;

    // The pause after the last key before the text is sent.
    static const int typingPauseMs = 300;
    // How long the server keeps a closed window's file open: a file closed
    // and opened again at once stays open there (clangd 14 can hang on a
    // file closed and reopened while it is still working on it).
    static const int closeDelayMs = 3000;

    // Follows the window from now on (again: nothing).
    void track(frmDocument* document);
    // Sends what is waiting for the pause now: before a request, so that the
    // server answers on the text the user sees.
    void flush();
    // The server is new (started or restarted): every document again.
    void openAll();
    // clangd reads the compile commands, and starts its background index,
    // only when a file is opened: with no document open, one of the
    // workspace's files is opened there for a moment, as a closed window's.
    void prime(const QString& path);
    // The path the document is known by to the server; empty when it is not.
    QString pathOf(const frmDocument* document) const;
    frmDocument* documentAt(const QString& path) const;
    // The version last sent for the document; -1 when none.
    int versionOf(const frmDocument* document) const;
    // The text changed since it was last sent.
    bool hasPendingChange(const frmDocument* document) const;
    // The server has parsed the text last sent (its diagnostics for it came):
    // its answers no longer stand in for a parse still to come.
    bool parsed(const frmDocument* document) const;

signals:
    void opened(frmDocument* document);
    // The text was sent again.
    void changed(frmDocument* document);
    void closed(const QString& path);
    void parsedNow(frmDocument* document);

private:
    struct Tracked {
        QPointer<frmDocument> window;
        QString path; // as the server knows it; empty until opened
        int version = 0;
        bool dirty = false;
        bool resendQueued = false; // one look from the event loop serves every reason
        size_t sentHash = 0;       // of the text last sent
        QTimer* pause = nullptr;
        platform::FileStamp stamp; // of its file when last looked at
    };
    struct Closing {
        int version = 0;
        QTimer* timer = nullptr;
    };
    // The document is sent as it is now: opened, or changed when open.
    void send(Tracked& t);
    // clangd reads the other files' headers from disk and looks at them again
    // only when those files change: after a save each is sent anew.
    void noticeWritten(Tracked& t);
    void closeIn(Tracked& t);
    void closeLater(const QString& path, int version);
    void finishClose(const QString& path);
    void untrack(frmDocument* document);
    // A C file on disk: the path to open it by; else empty.
    static QString wantedPath(const frmDocument& document);

    ClangdSession& session;
    QHash<const frmDocument*, Tracked> tracked;
    QHash<QString, Closing> closing;
    QHash<QString, int> parsedVersions; // by path, the last diagnostics' version
};

} // namespace codeintel
