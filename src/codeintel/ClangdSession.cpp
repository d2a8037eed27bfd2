#include "codeintel/ClangdSession.h"

#include "platform/ChildProcess.h"

#include <QJsonArray>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace codeintel {

namespace {

const int shutdownWaitMs = 2000;
const int terminateGraceMs = 2000;

QString describe(const platform::ChildEnd& end) {
    switch (end.how) {
    case platform::ChildEnd::How::Exited:
        return QStringLiteral("clangd exited with code %1").arg(end.exitCode);
    case platform::ChildEnd::How::Crashed:
        return QStringLiteral("clangd crashed");
    case platform::ChildEnd::How::FailedToStart:
        return QStringLiteral("clangd could not be started (%1)").arg(end.reason);
    }
    return QString();
}

} // namespace

ClangdSession::ClangdSession(QObject* parent) : QObject(parent) {}

ClangdSession::~ClangdSession() {
    if (process)
        process->disconnect(this);
}

QString ClangdSession::program() const {
    return programOverride.isEmpty() ? programOnPath() : programOverride;
}

QString ClangdSession::programOnPath() {
    for (const char* name : {"clangd", "clangd-14"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

qint64 ClangdSession::processId() const {
    return process ? process->processId() : 0;
}

QStringList ClangdSession::arguments() const {
    const int workers = std::max(2, QThread::idealThreadCount() / 2);
    return {"--compile-commands-dir=" + setup.compileCommandsFolder,
            QStringLiteral("--background-index"),
            QStringLiteral("--header-insertion=never"),
            QStringLiteral("--header-insertion-decorators=0"),
            QStringLiteral("--limit-references=0"),
            QStringLiteral("--log=error"),
            "-j=" + QString::number(workers)};
}

void ClangdSession::useProgram(const QString& program) {
    if (program == programOverride)
        return;
    programOverride = program;
    if (current != State::Off)
        start(setup);
}

void ClangdSession::start(const SessionSetup& newSetup) {
    setup = newSetup;
    crashes = 0;
    launch();
}

void ClangdSession::launch() {
    retire();
    hung = false;
    const QString exe = program();
    if (exe.isEmpty()) {
        setState(State::Missing, QStringLiteral("Code intelligence is off: clangd is not installed "
                                                "(apt install clangd)"));
        return;
    }
    process = std::make_unique<platform::ChildProcess>();
    platform::ChildProcess* child = process.get();
    language = std::make_unique<LanguageClient>([child](const QByteArray& b) { child->write(b); });
    connect(child, &platform::ChildProcess::standardOutput, language.get(),
            &LanguageClient::receive);
    connect(child, &platform::ChildProcess::ended, this, &ClangdSession::onEnded);
    connect(language.get(), &LanguageClient::progress, this, &ClangdSession::progress);
    // A server that leaves a request unanswered for half a minute is stuck:
    // it is ended, and counts as crashed.
    connect(&language->rpc(), &JsonRpcClient::timedOut, this, [this, child] {
        hung = true;
        child->terminate(0);
    });
    connect(language.get(), &LanguageClient::diagnosticsPublished, this,
            &ClangdSession::diagnosticsPublished);
    connect(language.get(), &LanguageClient::serverMessage, this,
            [this](int type, const QString& text) {
                if (type == 1 || type == 2) // errors and warnings, not the chatter
                    emit serverMessage(text);
            });
    setState(State::Starting);
    child->start(exe, arguments(), setup.compileCommandsFolder);
    QJsonObject options{{"fallbackFlags", QJsonArray::fromStringList(setup.fallbackFlags)}};
    language->initialize(setup.rootPath, options, [this](const RpcReply& reply) {
        if (reply.ok()) {
            setState(State::Ready);
            emit ready();
        }
    });
}

void ClangdSession::stop() {
    retire();
    setState(State::Off);
}

// The server is asked to end (shutdown, exit and the end of its input) and
// left to do so; one that has not after a while is terminated. Its client
// goes now: nothing it answers matters any more.
void ClangdSession::retire() {
    if (!process) {
        language.reset();
        return;
    }
    platform::ChildProcess* child = process.release();
    child->disconnect(this);
    child->setParent(this);
    connect(child, &platform::ChildProcess::ended, child, &QObject::deleteLater);
    if (language && language->initialized()) {
        language->rpc().request(QStringLiteral("shutdown"), QJsonValue(), {});
        language->rpc().notify(QStringLiteral("exit"), QJsonValue());
    }
    child->closeInput();
    QTimer::singleShot(shutdownWaitMs, child, [child] { child->terminate(terminateGraceMs); });
    if (language)
        language->rpc().serverGone();
    language.reset();
}

void ClangdSession::onEnded(const platform::ChildEnd& end) {
    // Open requests are answered ServerGone; the client goes with its process.
    if (language)
        language->rpc().serverGone();
    // Still inside the process's own signal.
    process.release()->deleteLater();
    language.reset();
    if (end.how == platform::ChildEnd::How::FailedToStart) {
        setState(State::Missing,
                 "Code intelligence is off: " + describe(end) + " (apt install clangd)");
        return;
    }
    const QString what = hung ? QStringLiteral("clangd stopped answering") : describe(end);
    if (++crashes == 1) {
        launch();
        return;
    }
    setState(State::Stopped, "Code intelligence stopped: " + what + " again after a restart");
}

void ClangdSession::setState(State state, const QString& reason) {
    why = reason;
    if (state == current)
        return;
    current = state;
    emit stateChanged(state);
}

} // namespace codeintel
