/*
 * Mirrors the text of tracked editor windows to the language server as open, change and delayed
 * close messages. Edits, finished loads and title changes mark a window's entry dirty and lead to
 * send(), which decides between opening, changing and doing nothing; flush() takes the same path
 * without waiting for the timer. When a window lets go of a path, its version moves to the closing
 * table, so that a quick reopening can continue the count. Published diagnostics tell which
 * version the server has parsed. Messages go out only while the session is Ready, and openAll()
 * resets the bookkeeping for a new server.
 */
#include "codeintel/DocumentSync.h"

#include "codeintel/ClangdSession.h"
#include "codeintel/EditorPositions.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QTimer>

namespace codeintel {

DocumentSync::DocumentSync(ClangdSession& session, QObject* parent)
    : QObject(parent), session(session) {
    connect(&session, &ClangdSession::diagnosticsPublished, this,
            [this](const QString& path, int version) {
                const QString key = canonicalPath(path);
                // Recorded even when no window shows the file; parsed() compares it later with the
                // version sent.
                parsedVersions[key] = version;
                if (frmDocument* d = documentAt(key); d && parsed(d))
                    emit parsedNow(d);
            });
}

DocumentSync::~DocumentSync() {
    // QObject drops connections only in its own destructor, after the tables here are gone, so the
    // windows' own signals are cut while they still exist.
    for (Tracked& t : tracked)
        if (t.window)
            t.window->disconnect(this);
    for (Closing& c : closing)
        delete c.timer;
}

QString DocumentSync::wantedPath(const frmDocument& document) {
    const QString path = document.diskPath();
    if (path.isEmpty())
        return QString();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != "c" && suffix != "h")
        return QString();
    return canonicalPath(path);
}

void DocumentSync::track(frmDocument* document) {
    if (!document || tracked.contains(document))
        return;
    Tracked& t = tracked[document];
    t.window = document;
    t.pause = new QTimer(this);
    t.pause->setSingleShot(true);
    t.pause->setInterval(typingPauseMs);
    // The callbacks look the entry up again by its key, because a QHash may move its entries when
    // others are added or removed.
    connect(t.pause, &QTimer::timeout, this, [this, document] {
        const auto it = tracked.find(document);
        if (it != tracked.end())
            send(*it);
    });
    connect(document->code->RTFBox(), &editor::RichTextBox::textEdited, this, [this, document] {
        const auto it = tracked.find(document);
        if (it == tracked.end())
            return;
        it->dirty = true;
        // Starting a running timer begins the pause anew: keys at 0, 200 and 400 ms lead to one
        // send at 700 ms.
        it->pause->start();
    });
    // A load (or a reload) replaces the text; a save may rename it. Looked
    // at from the event loop: the window learns its file's name only after
    // its load has told everyone it ended.
    const auto resend = [this, document] {
        const auto queued = tracked.find(document);
        if (queued == tracked.end() || queued->resendQueued)
            return;
        queued->resendQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this, document] {
                const auto it = tracked.find(document);
                if (it != tracked.end()) {
                    it->resendQueued = false;
                    // A title change may leave the text alone, but the path has to be looked at;
                    // the hash check in send() stops an identical text.
                    it->dirty = true;
                    send(*it);
                }
            },
            Qt::QueuedConnection);
    };
    connect(document->code, &srcText::PassEnded, this, resend);
    connect(document, &QWidget::windowTitleChanged, this, resend);
    // The window is already being destroyed here, so its pointer serves only as a key.
    connect(document, &QObject::destroyed, this, [this, document] { untrack(document); });
    t.dirty = true;
    resend();
}

void DocumentSync::untrack(frmDocument* document) {
    const auto it = tracked.find(document);
    if (it == tracked.end())
        return;
    // Copied out before the entry is erased; whoever handles closed() then no longer finds this
    // window under the path.
    const QString path = it->path;
    const int version = it->version;
    delete it->pause;
    tracked.erase(it);
    if (!path.isEmpty()) {
        closeLater(path, version);
        emit closed(path);
    }
}

void DocumentSync::closeIn(Tracked& t) {
    if (t.path.isEmpty())
        return;
    const QString path = t.path;
    closeLater(path, t.version);
    // The entry stays tracked with an empty path, so send() can go on to open the file under its
    // new name.
    t.path.clear();
    emit closed(path);
}

void DocumentSync::closeLater(const QString& path, int version) {
    Closing& c = closing[path];
    c.version = version;
    if (!c.timer) {
        c.timer = new QTimer(this);
        c.timer->setSingleShot(true);
        c.timer->setInterval(closeDelayMs);
        connect(c.timer, &QTimer::timeout, this, [this, path] { finishClose(path); });
    }
    c.timer->start();
}

void DocumentSync::finishClose(const QString& path) {
    const auto it = closing.find(path);
    if (it == closing.end())
        return;
    // finishClose() runs from this timer's own signal, so the timer must outlive the call.
    it->timer->deleteLater();
    closing.erase(it);
    if (session.state() == ClangdSession::State::Ready)
        session.client().didClose(path);
}

void DocumentSync::send(Tracked& t) {
    t.pause->stop();
    frmDocument* document = t.window;
    if (!document || document->code->PassRunning())
        return; // PassEnded sends it
    const QString path = wantedPath(*document);
    // After a save from a.c to b.c, a.c is closed later and b.c opened below; a save to notes.txt
    // only closes.
    if (path != t.path)
        closeIn(t);
    // Until the server is ready dirty stays set, and openAll() sends the text.
    if (path.isEmpty() || session.state() != ClangdSession::State::Ready)
        return;
    const QString text = document->code->RTFBox()->plainText();
    const size_t hash = qHash(text);
    t.dirty = false;
    if (t.path.isEmpty()) {
        if (documentAt(path))
            return; // another window has the file open already
        t.path = path;
        t.sentHash = hash;
        const auto stillOpen = closing.find(path);
        if (stillOpen == closing.end()) {
            t.version = 1;
            session.client().didOpen(path, text, t.version);
        } else {
            // The server still has the file open, so the text goes as a change: closed at version
            // 7, it continues as 8.
            t.version = stillOpen->version + 1;
            stillOpen->timer->deleteLater();
            closing.erase(stillOpen);
            session.client().didChange(path, text, t.version);
        }
        t.stamp = platform::fileStamp(path);
        emit opened(document);
        return;
    }
    // Before the hash check, because a save leaves the text as it was and would return there
    // unnoticed.
    noticeWritten(t);
    if (hash == t.sentHash)
        return; // the server has this text already
    t.sentHash = hash;
    ++t.version;
    session.client().didChange(path, text, t.version);
    emit changed(document);
}

void DocumentSync::noticeWritten(Tracked& t) {
    const platform::FileStamp now = platform::fileStamp(t.path);
    if (now == t.stamp)
        return;
    t.stamp = now;
    for (Tracked& other : tracked) {
        if (&other == &t || other.path.isEmpty() || !other.window ||
            other.window->code->PassRunning())
            continue;
        // Sent without comparing hashes: the text may be the same, and it is the new version that
        // makes the server look again.
        const QString text = other.window->code->RTFBox()->plainText();
        other.pause->stop();
        other.dirty = false;
        other.sentHash = qHash(text);
        session.client().didChange(other.path, text, ++other.version);
        emit changed(other.window);
    }
}

void DocumentSync::flush() {
    for (Tracked& t : tracked)
        if (t.dirty || t.pause->isActive())
            send(t);
}

void DocumentSync::openAll() {
    // Versions start at 1 again, so an old 9 left here would make parsed() true before the new
    // server had parsed anything.
    parsedVersions.clear();
    for (Closing& c : closing)
        c.timer->deleteLater();
    closing.clear();
    for (Tracked& t : tracked) {
        t.path.clear(); // the new server knows none of them
        t.dirty = true;
        send(t);
    }
}

void DocumentSync::prime(const QString& file) {
    const QString path = canonicalPath(file);
    if (session.state() != ClangdSession::State::Ready || closing.contains(path) ||
        documentAt(path))
        return;
    QString text;
    platform::SourceFormat format;
    if (!platform::readSourceFile(path, &text, &format))
        return;
    // Opened as version 1 and put straight into the closing table: a window that shows the file
    // before the delay ends continues with version 2.
    session.client().didOpen(path, text, 1);
    closeLater(path, 1);
}

QString DocumentSync::pathOf(const frmDocument* document) const {
    const auto it = tracked.find(document);
    return it == tracked.end() ? QString() : it->path;
}

frmDocument* DocumentSync::documentAt(const QString& path) const {
    const QString wanted = canonicalPath(path);
    for (const Tracked& t : tracked)
        if (t.window && !t.path.isEmpty() && t.path == wanted)
            return t.window;
    return nullptr;
}

int DocumentSync::versionOf(const frmDocument* document) const {
    const auto it = tracked.find(document);
    return it == tracked.end() || it->path.isEmpty() ? -1 : it->version;
}

bool DocumentSync::parsed(const frmDocument* document) const {
    const auto it = tracked.find(document);
    if (it == tracked.end() || it->path.isEmpty())
        return false;
    // With version 5 sent and 4 published this is false; the default of -1 covers a file without
    // diagnostics yet.
    return parsedVersions.value(it->path, -1) >= it->version;
}

bool DocumentSync::hasPendingChange(const frmDocument* document) const {
    const auto it = tracked.find(document);
    return it != tracked.end() && it->dirty;
}

} // namespace codeintel
