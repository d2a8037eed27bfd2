#pragma once

#include "codeintel/LanguageClient.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class ChildProcess;
struct ChildEnd;
} // namespace platform

namespace codeintel {

// Where clangd works for one workspace (or for files of none).
struct SessionSetup {
    QString rootPath;              // the workspace's folder; empty for none
    QString compileCommandsFolder; // holds compile_commands.json and the index
    QStringList fallbackFlags;     // for a file the database does not list
};

// One clangd process and the protocol spoken to it. A crash restarts it
// once; a second one (or a server that cannot start) stops code
// intelligence with a reason. Nothing waits: the state changes come as
// signals, and the client's requests answer ServerGone while no server runs.
class ClangdSession : public QObject {
    Q_OBJECT
public:
    enum class State {
        Off,      // not started, or ended on request
        Starting, // the process runs, the handshake is under way
        Ready,
        Missing, // no clangd to run
        Stopped, // it crashed again, or would not start
    };

    explicit ClangdSession(QObject* parent = nullptr);
    // A server still running is killed.
    ~ClangdSession() override;

    // The program to run; by default clangd as found on PATH.
    void setProgram(const QString& program) { programOverride = program; }
    QString program() const;
    static QString programOnPath();
    // Another program from now on: a server started is started again with it.
    void useProgram(const QString& program);

    void start(const SessionSetup& setup);
    // Asks the server to shut down and ends it; returns at once.
    void stop();

    State state() const { return current; }
    // Why the state is Missing or Stopped, as the status line says it.
    QString reason() const { return why; }
    LanguageClient& client() { return *language; }
    qint64 processId() const;

signals:
    // A server has answered the handshake: documents are to be opened in it
    // (again, after a restart).
    void ready();
    void stateChanged(codeintel::ClangdSession::State state);
    // What the server of the moment tells by itself.
    void progress(const codeintel::Progress& progress);
    void diagnosticsPublished(const QString& path, int version,
                              const std::vector<codeintel::Diagnostic>& diagnostics);
    // An error or warning clangd wants the user to see.
    void serverMessage(const QString& text);

private:
    void launch();
    void retire();
    void onEnded(const platform::ChildEnd& end);
    void setState(State state, const QString& reason = QString());
    QStringList arguments() const;

    std::unique_ptr<platform::ChildProcess> process;
    std::unique_ptr<LanguageClient> language;
    SessionSetup setup;
    QString programOverride;
    State current = State::Off;
    QString why;
    int crashes = 0;
    bool hung = false; // the server of the moment stopped answering
};

} // namespace codeintel
