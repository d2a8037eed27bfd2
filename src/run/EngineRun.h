#pragma once

#include "modbuild/OutputParser.h"
#include "run/EngineLineReader.h"
#include "run/LineSplitter.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace platform {
class ChildProcess;
struct ChildEnd;
} // namespace platform

namespace run {

class EngineLineParser;

// The engine running the mod: started directly with its arguments, its
// console read line by line (standard output and error alike) through the
// engine-line reader, commands written to its standard input, ended with
// SIGTERM and, after a grace period, SIGKILL. Nothing here waits.
class EngineRun : public QObject {
    Q_OBJECT
public:
    // Where its lines go, as they come: the engine's own, read by the
    // engine-line parser, and the reader's verdicts after them.
    using LineOut = std::function<void(const QString& text, modbuild::LineSeverity severity)>;

    explicit EngineRun(LineOut out, QObject* parent = nullptr);
    // A server still running is killed.
    ~EngineRun() override;

    void start(const QString& program, const QStringList& arguments, const QString& folder,
               const QVector<PlacedModule>& placed);
    bool isRunning() const;
    // A console command, as typed (a line break is added).
    void send(const QString& command);
    // The modules were put in place again: the map is started anew, and
    // whether they came back is told.
    void reload(const QVector<PlacedModule>& placed, const QString& fallbackMap);
    void stop();

    QString currentMap() const;
    // How long a reload may take before it is told as not seen; how long a
    // stopped server has before it is killed.
    void setReloadTimeout(int ms) { reloadTimer.setInterval(ms); }
    void setStopGrace(int ms) { stopGraceMs = ms; }

signals:
    void runningChanged(bool running);

private:
    void lines(const QStringList& lines);
    void ended(const platform::ChildEnd& end);
    void verdict(const std::optional<Verdict>& v);

    EngineLineReader& reader();
    // A reader that knows nothing of an earlier run.
    void newReader();

    LineOut out;
    std::unique_ptr<platform::ChildProcess> process;
    // Made anew for each start; its one parser holds the reader.
    std::unique_ptr<modbuild::ParserChain> chain;
    EngineLineParser* parser = nullptr;
    LineSplitter stdoutLines;
    LineSplitter stderrLines;
    QTimer reloadTimer;
    int stopGraceMs = 2000;
    bool stopping = false;
};

} // namespace run
