/*
 * Runs the engine as a child process and turns its output into text lines and verdicts for the out
 * callback. Bytes of either stream pass through that stream's own splitter to lines(), which has
 * the chain read each line and hands on the text, then the verdict. A reload is settled by a
 * verdict from the output, by the timer or by the end of the process. send(), reload() and stop()
 * do nothing unless a process is running.
 */
#include "run/EngineRun.h"

#include "platform/ChildProcess.h"
#include "run/EngineLineParser.h"

namespace run {

using modbuild::LineSeverity;

EngineRun::EngineRun(LineOut out, QObject* parent) : QObject(parent), out(std::move(out)) {
    reloadTimer.setSingleShot(true);
    reloadTimer.setInterval(60000);
    connect(&reloadTimer, &QTimer::timeout, this, [this] {
        verdict(reader().reloadNotSeen(QStringLiteral("the server said nothing of it in %1 seconds")
                                           .arg(reloadTimer.interval() / 1000)));
    });
    newReader();
}

EngineRun::~EngineRun() = default;

// chain owns the parser and the parser member only points into it, so both are replaced together.
// The constructor calls this too, which lets currentMap() work before the first start().
void EngineRun::newReader() {
    chain = std::make_unique<modbuild::ParserChain>();
    auto made = std::make_unique<EngineLineParser>();
    parser = made.get();
    chain->add(std::move(made));
}

EngineLineReader& EngineRun::reader() {
    return parser->reader();
}

QString EngineRun::currentMap() const {
    return parser->reader().currentMap();
}

bool EngineRun::isRunning() const {
    return process && process->isRunning();
}

void EngineRun::start(const QString& program, const QStringList& arguments, const QString& folder,
                      const QVector<PlacedModule>& placed) {
    // process stays set until ended() clears it, so a start is also ignored while a stopped server
    // is still winding down.
    if (process)
        return;
    newReader();
    reader().setPlacedModules(placed);
    stdoutLines = LineSplitter();
    stderrLines = LineSplitter();
    stopping = false;
    process = std::make_unique<platform::ChildProcess>();
    connect(process.get(), &platform::ChildProcess::standardOutput, this,
            [this](const QByteArray& bytes) { lines(stdoutLines.feed(bytes)); });
    connect(process.get(), &platform::ChildProcess::standardError, this,
            [this](const QByteArray& bytes) { lines(stderrLines.feed(bytes)); });
    connect(process.get(), &platform::ChildProcess::ended, this, &EngineRun::ended);
    process->start(program, arguments, folder);
    emit runningChanged(true);
}

void EngineRun::send(const QString& command) {
    if (isRunning())
        process->write(command.toUtf8() + '\n');
}

void EngineRun::reload(const QVector<PlacedModule>& placed, const QString& fallbackMap) {
    if (!isRunning())
        return;
    const QString map = currentMap().isEmpty() ? fallbackMap : currentMap();
    reader().setPlacedModules(placed);
    // The reader learns of the modules and the reload before the command goes out, so what the
    // server answers is read with both known. Starting the timer again gives a second reload its
    // full time.
    reader().reloadAsked();
    reloadTimer.start();
    out(QStringLiteral("map ") + map, LineSeverity::None);
    send(QStringLiteral("map ") + map);
}

void EngineRun::stop() {
    if (!isRunning())
        return;
    // Set before the signal goes out, because ended() tells a requested stop from a crash by this
    // flag alone.
    stopping = true;
    process->terminate(stopGraceMs);
}

void EngineRun::lines(const QStringList& lines) {
    for (const QString& line : lines) {
        const modbuild::LineReading reading = chain->read(line);
        const EngineReading& read = parser->lastReading();
        out(read.text, reading.severity);
        verdict(read.verdict);
    }
}

void EngineRun::verdict(const std::optional<Verdict>& v) {
    if (!v)
        return;
    // A verdict can come while a reload is still pending; the timer then keeps running.
    if (!reader().reloadPending())
        reloadTimer.stop();
    out(v->text, v->good ? LineSeverity::Good : LineSeverity::Error);
}

void EngineRun::ended(const platform::ChildEnd& end) {
    // Each stream may still hold a last line without a line break. It goes out first, so that it
    // stands before the message about the end.
    lines(stdoutLines.finish());
    lines(stderrLines.finish());
    reloadTimer.stop();
    verdict(reader().reloadNotSeen(QStringLiteral("the server ended")));
    using How = platform::ChildEnd::How;
    // The order of these cases matters: a server ended by stop() may also count as crashed or
    // carry an exit code, so stopping is asked before both.
    if (end.how == How::FailedToStart)
        out(QStringLiteral("The engine could not be started: ") + end.reason, LineSeverity::Error);
    else if (stopping)
        out(QStringLiteral("The server was stopped."), LineSeverity::None);
    else if (end.how == How::Crashed)
        out(QStringLiteral("The server ended abnormally: ") + end.reason, LineSeverity::Error);
    else if (end.exitCode != 0)
        out(QStringLiteral("The server ended with exit code %1.").arg(end.exitCode),
            LineSeverity::Error);
    else
        out(QStringLiteral("The server ended."), LineSeverity::None);
    process.reset();
    emit runningChanged(false);
}

} // namespace run
