/*
 * Keeps one clangd process in step with the editor. The workspace's file lists, or the open C
 * files when no workspace is open, are turned into a compile_commands.json on a pool thread, and
 * the server starts from the event loop once that write has ended. Since the callback comes late,
 * runningFor, loose, closing and the writes counter are looked at again before it acts. Features
 * ask here() for the document and caret to query, and jumps pass through the history so that Back
 * can return.
 */
#include "codeintel/CodeIntel.h"

#include "codeintel/CodeIntelHost.h"
#include "codeintel/EditorPositions.h"
#include "documents/DocumentHost.h"
#include "documents/DocumentPlace.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/SafeWrite.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QStandardPaths>
#include <QThreadPool>

namespace codeintel {

namespace {

// A feature's message stays this long before progress reports replace it.
const qint64 messageShownMs = 4000;

// Both places that start the server pass these, so a file outside the database is still parsed
// with the flags of module code.
QStringList fallbackFlags() {
    return QStringList(moduleCodeFlags()) << QStringLiteral("-DQ3_VM");
}

// Goes by the part after the last dot, in any case: "a.H" passes, "a.cpp" does not. An empty path
// has no suffix and gives false.
bool isCFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "c" || suffix == "h";
}

} // namespace

// The server is declared before documents, so it is built before the DocumentSync that is given it
// and destroyed after it.
CodeIntel::CodeIntel(CodeIntelHost& host, QObject* parent)
    : QObject(parent), windows(host), documents(std::make_unique<DocumentSync>(server)),
      alive(std::make_shared<bool>(true)) {
    connect(&host.documentArea(), &QMdiArea::subWindowActivated, this, &CodeIntel::onActivated);
    // Runs after a restart too. The documents are opened before serverReady goes out, so that a
    // listener may send its requests straight away.
    connect(&server, &ClangdSession::ready, this, [this] {
        indexProgress.clear();
        documents->openAll();
        // Empty for loose files and for a workspace without game, cgame or ui files; there is then
        // nothing to prime with.
        if (!firstSource.isEmpty())
            documents->prime(firstSource);
        emit serverReady();
    });
    connect(&server, &ClangdSession::stateChanged, this, &CodeIntel::onState);
    connect(&server, &ClangdSession::serverMessage, this,
            [this](const QString& text) { say(QStringLiteral("clangd: ") + text); });
    connect(&server, &ClangdSession::progress, this, [this](const Progress& p) {
        // The report is taken in even while a message holds the line, so the text is current when
        // it is shown again. With a message said at 0 ms, a report at 3000 ms is only recorded and
        // one at 4001 ms is shown.
        indexProgress.take(p);
        if (!messageClock.isValid() || messageClock.elapsed() > messageShownMs)
            windows.showCodeStatus(indexProgress.text());
        emit progressChanged();
    });
}

// A database write may still be under way. Its callback holds its own share of the flag, so it can
// read false there after this object is gone.
CodeIntel::~CodeIntel() {
    *alive = false;
}

// Set before the stop, and not reset: a write that ends later finds closing true and does not
// start a server again.
void CodeIntel::shutdown() {
    closing = true;
    server.stop();
}

// The folder name is the first 16 of the 40 hex digits of the path's SHA-1, so a workspace finds
// its index again on the next run. Such a name cannot equal "loose", the one folder shared by
// files of no workspace.
QString CodeIntel::cacheFolderFor(const QString& workspacePath) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                         QStringLiteral("/Tarnwix/clangd/");
    if (workspacePath.isEmpty())
        return base + QStringLiteral("loose");
    const QByteArray hash =
        QCryptographicHash::hash(canonicalPath(workspacePath).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return base + QString::fromLatin1(hash);
}

void CodeIntel::workspaceChanged(const workspace::Workspace& ws) {
    if (closing)
        return;
    // With no workspace before either, a server running for loose files is left alone.
    if (!ws.WrkspcOpen()) {
        if (runningFor.isEmpty())
            return;
        // Cleared before startLoose(), whose callback starts a server only while runningFor is
        // empty.
        runningFor.clear();
        firstSource.clear();
        server.stop();
        indexProgress.clear();
        startLoose();
        return;
    }
    ModFiles files;
    files.game = ws.GameFiles().paths();
    files.cgame = ws.CgameFiles().paths();
    files.ui = ws.UiFiles().paths();
    files.headers = ws.HeaderFiles().paths();
    files.others = ws.SourceFiles().paths();
    const QString path = ws.WrkspcPath();
    const QString folder = cacheFolderFor(path);
    const QString root = QFileInfo(path).absolutePath();
    // Captures a copy of the lists, since it runs on a pool thread while the workspace may change
    // here.
    const auto make = [files] { return compileCommands(files, readFromDisk); };
    firstSource.clear();
    // The first list with an entry wins, in the order game, cgame, ui: with no game files and two
    // cgame files, it is the first cgame file. Headers and other sources are not considered.
    for (const QStringList* list : {&files.game, &files.cgame, &files.ui})
        if (firstSource.isEmpty() && !list->isEmpty())
            firstSource = list->first();
    // Opened or changed, the workspace gets a new server on its commands:
    // clangd 14 reads changed compile commands only for a file edited a while
    // later. The index on disk is kept; only what changed is indexed again.
    runningFor = path;
    loose = false;
    // From here until the write has ended no server is Ready, and here() answers that code
    // intelligence is starting.
    server.stop();
    indexProgress.clear();
    writeDatabase(folder, make, [this, root, folder, path](bool ok) {
        // The write counter alone is not enough: closing the workspace with no C file open starts
        // no newer write, and only the changed runningFor tells that this one is out of date.
        if (runningFor != path || closing)
            return;
        // A failed write does not hold the server back; it still has the fallback flags.
        if (!ok)
            say(QStringLiteral("Code intelligence: the compile commands could not be written "
                               "to ") +
                folder);
        server.start({root, folder, fallbackFlags()});
    });
}

void CodeIntel::startLoose() {
    QStringList files;
    for (frmDocument* d : windows.documentHost().openDocuments())
        if (isCFile(d->diskPath()))
            files << d->diskPath();
    if (files.isEmpty() || closing)
        return;
    // Read before loose is set. Missing and Stopped count as running here, so opening one more C
    // file does not try a failed server again.
    const bool wasLoose = loose && server.state() != ClangdSession::State::Off;
    loose = true;
    const QString folder = cacheFolderFor(QString());
    const auto make = [files] {
        std::vector<CompileCommand> commands;
        for (const QString& f : files)
            commands.push_back(looseFileCommand(f));
        return commands;
    };
    // If a loose server was there already, only its database is renewed. If two files are
    // activated before the first start, both calls see Off, and the callback of the second write
    // starts the server.
    writeDatabase(folder, make, [this, folder, wasLoose](bool) {
        if (wasLoose || !loose || !runningFor.isEmpty() || closing)
            return;
        server.start({QString(), folder, fallbackFlags()});
    });
}

// make runs on a pool thread and must own all it uses; done runs on the application's thread.
void CodeIntel::writeDatabase(const QString& folder,
                              std::function<std::vector<CompileCommand>()> make,
                              std::function<void(bool ok)> done) {
    const int generation = ++writes;
    // The flag is tested before writes, because writes belongs to an object that may be gone.
    const std::shared_ptr<bool> living = alive;
    const auto finished = [this, living, generation, done](bool ok) {
        // Only the newest write counts; an older one finishing late is passed over.
        if (*living && generation == writes)
            done(ok);
    };
    QThreadPool::globalInstance()->start([folder, make, finished] {
        const QByteArray json = compileCommandsJson(make());
        const bool ok = QDir().mkpath(folder) &&
                        platform::writeFileSafely(folder + "/compile_commands.json", json);
        // Posted to qApp, not to this: the object may be destroyed while the pool thread works,
        // and finished() checks for that itself.
        QMetaObject::invokeMethod(
            qApp, [finished, ok] { finished(ok); }, Qt::QueuedConnection);
    });
}

void CodeIntel::onActivated(QMdiSubWindow* window) {
    auto* document = qobject_cast<frmDocument*>(window);
    if (!document)
        return;
    // Asked before track(), which may change the answer.
    const bool known = !documents->pathOf(document).isEmpty();
    documents->track(document);
    if (!known && runningFor.isEmpty()) {
        // Looked at from the event loop: a window learns its file's name
        // once its load has ended.
        const QPointer<frmDocument> window(document);
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                // All conditions are tested again: by now the window may be closed, which makes
                // the QPointer null, or a workspace may be open.
                if (window && runningFor.isEmpty() && isCFile(window->diskPath()))
                    startLoose();
            },
            Qt::QueuedConnection);
    }
    emit activeDocumentChanged(document);
}

void CodeIntel::onState(ClangdSession::State state) {
    switch (state) {
    case ClangdSession::State::Starting:
        say(QStringLiteral("Code intelligence: starting clangd"));
        break;
    case ClangdSession::State::Ready:
        say(QString());
        break;
    case ClangdSession::State::Missing:
    case ClangdSession::State::Stopped:
        say(server.reason());
        break;
    case ClangdSession::State::Off:
        break;
    }
}

// Every text restarts the clock, so the latest message gets its full time.
void CodeIntel::say(const QString& text) {
    // Nothing to say leaves the line to the progress reports at once.
    if (text.isEmpty())
        messageClock.invalidate();
    else
        messageClock.start();
    windows.showCodeStatus(text.isEmpty() ? indexProgress.text() : text);
}

QString CodeIntel::failure(const RpcReply& reply) {
    switch (reply.outcome) {
    case RpcReply::Outcome::Result:
        return QString();
    case RpcReply::Outcome::TimedOut:
        return QStringLiteral("clangd gave no answer in time");
    case RpcReply::Outcome::ServerGone:
        return QStringLiteral("clangd is not running");
    case RpcReply::Outcome::Error:
        return QStringLiteral("clangd: ") + reply.errorMessage;
    }
    return QString();
}

// Each refusal says its own reason, and h is written only once all checks have passed. A server
// that failed is reported before the file type, and the "starting" answer also covers a server
// that is Off.
bool CodeIntel::here(Here* h, const QString& feature) {
    frmDocument* document = windows.documentHost().activeDocument();
    if (!document) {
        say(feature + QStringLiteral(": no document is active"));
        return false;
    }
    if (server.state() == ClangdSession::State::Missing ||
        server.state() == ClangdSession::State::Stopped) {
        say(server.reason());
        return false;
    }
    if (!isCFile(document->diskPath())) {
        say(feature + QStringLiteral(" works on C files saved on disk"));
        return false;
    }
    // Done before the path and the caret are read, so that waiting document changes go ahead of
    // the request built from h.
    documents->flush();
    const QString path = documents->pathOf(document);
    if (path.isEmpty() || server.state() != ClangdSession::State::Ready) {
        say(QStringLiteral("Code intelligence is starting; try again in a moment"));
        return false;
    }
    const editor::RichTextBox& box = *document->code->RTFBox();
    h->document = document;
    h->path = path;
    h->position = box.selStart();
    h->at = textPositionAt(box, h->position);
    return true;
}

// Grows the range [from, to) both ways from the caret. In "foo_bar = 1" positions 3 and 7 both
// give "foo_bar", as a caret just behind a word still touches it; position 8 gives an empty
// string.
QString CodeIntel::wordAt(const frmDocument& document, int position) {
    const editor::RichTextBox& box = *document.code->RTFBox();
    const auto isWord = [&](int p) {
        const QChar c = box.charAt(p);
        return c.isLetterOrNumber() || c == QLatin1Char('_');
    };
    int from = position, to = position;
    while (from > 0 && isWord(from - 1))
        --from;
    // There is no length check here: the loop relies on charAt() giving something other than a
    // word character at the end of the text.
    while (isWord(to))
        ++to;
    QString word;
    for (int p = from; p < to; ++p)
        word += box.charAt(p);
    return word;
}

// An empty path stands for "no document"; jumpTo() tests for it before it records the place.
NavigationHistory::Place CodeIntel::currentPlace() const {
    frmDocument* document = windows.documentHost().activeDocument();
    if (!document)
        return {};
    return {document->diskPath(), document->code->RTFBox()->selStart()};
}

namespace {

// The caret at a position once the window's text is all in.
void placeCaret(frmDocument* document, std::function<int(const editor::RichTextBox&)> where) {
    const QPointer<frmDocument> window(document);
    // The position is worked out only when this runs, because a line and column cannot be turned
    // into a character position before the text is there.
    const auto place = [window, where] {
        if (!window)
            return;
        documents::showPosition(*window, where(*window->code->RTFBox()));
    };
    if (!document->code->PassRunning()) {
        place();
        return;
    }
    // Shared, because the lambda needs the handle that connect() returns only after the lambda is
    // made. Disconnecting at the first call keeps later passes from moving the caret again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(document->code, &srcText::PassEnded, document, [place, connection] {
            QObject::disconnect(*connection);
            place();
        });
}

} // namespace

frmDocument* CodeIntel::show(const QString& path, TextPosition at) {
    frmDocument* document = windows.documentHost().openAtLine(path, at.line + 1);
    if (!document) {
        say(QStringLiteral("Could not open ") + path);
        return nullptr;
    }
    placeCaret(document,
               [at](const editor::RichTextBox& box) { return characterPosition(box, at); });
    return document;
}

void CodeIntel::jumpTo(const Location& location) {
    // Read before show(), which can make another document the active one.
    const NavigationHistory::Place from = currentPlace();
    if (!from.path.isEmpty())
        history.leave(from);
    show(location.path, location.range.start);
}

void CodeIntel::navigateBack() {
    NavigationHistory::Place to;
    if (!history.back(currentPlace(), &to)) {
        say(QStringLiteral("Back: no earlier place"));
        return;
    }
    if (frmDocument* d = windows.documentHost().openAtLine(to.path, 1))
        placeCaret(d, [to](const editor::RichTextBox&) { return to.position; });
}

void CodeIntel::navigateForward() {
    NavigationHistory::Place to;
    if (!history.forward(currentPlace(), &to)) {
        say(QStringLiteral("Forward: no later place"));
        return;
    }
    if (frmDocument* d = windows.documentHost().openAtLine(to.path, 1))
        placeCaret(d, [to](const editor::RichTextBox&) { return to.position; });
}

} // namespace codeintel
