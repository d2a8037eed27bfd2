#include "run/EngineRun.h"

#include "platform/ChildProcess.h"

namespace run {

namespace {

EngineRun::Style styleOf(EngineReading::Kind kind) {
    switch (kind) {
    case EngineReading::Kind::Warning:
        return EngineRun::Style::Warning;
    case EngineReading::Kind::Failure:
        return EngineRun::Style::Failure;
    case EngineReading::Kind::Plain:
        break;
    }
    return EngineRun::Style::Plain;
}

} // namespace

EngineRun::EngineRun(LineOut out, QObject* parent) : QObject(parent), out(std::move(out)) {
    reloadTimer.setSingleShot(true);
    reloadTimer.setInterval(60000);
    connect(&reloadTimer, &QTimer::timeout, this, [this] {
        verdict(reader.reloadNotSeen(QStringLiteral("the server said nothing of it in %1 seconds")
                                         .arg(reloadTimer.interval() / 1000)));
    });
}

EngineRun::~EngineRun() = default;

bool EngineRun::isRunning() const {
    return process && process->isRunning();
}

void EngineRun::start(const QString& program, const QStringList& arguments, const QString& folder,
                      const QVector<PlacedModule>& placed) {
    if (process)
        return;
    reader = EngineLineReader();
    reader.setPlacedModules(placed);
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
    const QString map = reader.currentMap().isEmpty() ? fallbackMap : reader.currentMap();
    reader.setPlacedModules(placed);
    reader.reloadAsked();
    reloadTimer.start();
    out(QStringLiteral("map ") + map, Style::Plain);
    send(QStringLiteral("map ") + map);
}

void EngineRun::stop() {
    if (!isRunning())
        return;
    stopping = true;
    process->terminate(stopGraceMs);
}

void EngineRun::lines(const QStringList& lines) {
    for (const QString& line : lines) {
        const EngineReading reading = reader.read(line);
        out(reading.text, styleOf(reading.kind));
        verdict(reading.verdict);
    }
}

void EngineRun::verdict(const std::optional<Verdict>& v) {
    if (!v)
        return;
    if (!reader.reloadPending())
        reloadTimer.stop();
    out(v->text, v->good ? Style::Good : Style::Failure);
}

void EngineRun::ended(const platform::ChildEnd& end) {
    lines(stdoutLines.finish());
    lines(stderrLines.finish());
    reloadTimer.stop();
    verdict(reader.reloadNotSeen(QStringLiteral("the server ended")));
    using How = platform::ChildEnd::How;
    if (end.how == How::FailedToStart)
        out(QStringLiteral("The engine could not be started: ") + end.reason, Style::Failure);
    else if (stopping)
        out(QStringLiteral("The server was stopped."), Style::Plain);
    else if (end.how == How::Crashed)
        out(QStringLiteral("The server ended abnormally: ") + end.reason, Style::Failure);
    else if (end.exitCode != 0)
        out(QStringLiteral("The server ended with exit code %1.").arg(end.exitCode),
            Style::Failure);
    else
        out(QStringLiteral("The server ended."), Style::Plain);
    process.reset();
    emit runningChanged(false);
}

} // namespace run
