#include "modbuild/BuildRunner.h"

#include "modbuild/BatchText.h"
#include "modbuild/BuildLock.h"
#include "modbuild/BuildRunSteps.h"
#include "modbuild/OutputFileReader.h"
#include "modbuild/OutputPane.h"
#include "modbuild/OutputPaneFeed.h"
#include "platform/Dialogs.h"
#include "platform/PathHelpers.h"
#include "platform/ProcessWait.h"
#include "platform/TextFile.h"
#include "platform/Version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <limits>

namespace modbuild {

namespace {

const qint32 buildTimeoutMs = 2000000000;
// A slice of reading, shorter than the editor's, so typing never waits long.
const int sliceMs = 20;
// How often a running build's error file is looked at for new lines.
const int pollMs = 50;
const qint64 chunkBytes = 256 * 1024;
// A stopped build shows at most this much of what it had not read yet: its
// last lines tell where it was.
const qint64 stoppedTailBytes = 1024 * 1024;

QString withWarnings(const QString& result, int warnings) {
    if (warnings == 0)
        return result;
    return QStringLiteral("%1, %2 warning%3")
        .arg(result)
        .arg(warnings)
        .arg(warnings == 1 ? "" : "s");
}

} // namespace

class BuildRunner::Session : public BuildOutputSink {
public:
    Session(OutputPane& pane, const QString& errorPath, int paneLineLimit,
            std::optional<ModuleAssembly> assembly)
        : file(errorPath), feed(pane, 1, paneLineLimit, errorPath), reader(*this),
          assembly(std::move(assembly)) {}

    void lineRead(const ReadLine& line) override { feed.lineRead(line); }
    void stepFailed(qint64 from, qint64 to) override { feed.stepFailed(from, to); }
    void stepEnded(const StepStart& step, bool failed) override {
        if (!assembly || step.command.trimmed() != assembly->assemblerCommand.trimmed())
            return;
        assemblerRan = true;
        assemblerFailed = assemblerFailed || failed;
    }

    // The lines read from the file and not yet given to the reader.
    bool readPending() {
        if (next >= pending.size())
            return false;
        reader.read(pending[next++]);
        return true;
    }
    void readAllPending() {
        while (readPending()) {
        }
    }
    // The file's next lines; false when there are none now.
    bool fetch() {
        pending.clear();
        next = 0;
        if (readError.isEmpty())
            file.readMore(chunkBytes, &pending, &readError);
        return !pending.isEmpty();
    }

    OutputFileReader file;
    OutputPaneFeed feed;
    BuildOutputReader reader;
    std::optional<ModuleAssembly> assembly;
    KeptModule kept;
    bool assemblerRan = false;
    bool assemblerFailed = false;
    BuildLock lock;
    QTimer timer;
    bool rdDone = false;
    int rdExitCode = 0;
    bool lastLineTaken = false;
    QString readError;
    QStringList pending;
    qsizetype next = 0;
    int lastStop = -1; // the message F4 went to last
};

BuildRunner::BuildRunner(OutputPane& lstOut, QWidget* dialogParent, QString programFolder)
    : lstOut(lstOut), dialogParent(dialogParent), programFolder(std::move(programFolder)),
      rd(platform::makeProcessWait()) {}

BuildRunner::~BuildRunner() = default;

bool BuildRunner::isRunning() const {
    return session != nullptr;
}

void BuildRunner::RunBuildBatch(const ComposedBatch& batch, const QStringList& sourceFiles) {
    if (isRunning())
        return;
    const QString errorPath = errorFilePath(sourceFiles, batch.path);
    auto started = std::make_unique<Session>(lstOut, errorPath, paneLineLimit, batch.assembly);
    QString held;
    if (!started->lock.take({batch.path, errorPath}, &held)) {
        platform::dialogs().messageBox(dialogParent,
                                       QStringLiteral("A build is already running in %1.")
                                           .arg(QDir::toNativeSeparators(FolderFromPath(held))),
                                       platform::MsgButtons::OK, platform::MsgIcon::None,
                                       version::title());
        return;
    }
    QString error;
    if (!platform::writeSystemTextFile(batch.path, batchFileText(batch.text), &error) ||
        !platform::writeSystemTextFile(errorPath, freshErrorFileText(), &error)) {
        reportError(error);
        return;
    }
    started->file.noteFreshFile();
    lastSession.reset();
    lstOut.showBuildResult(QString(), false);
    lstOut.clear();
    lstOut.appendLine(QStringLiteral("Compiling..."));
    if (started->assembly) {
        const QStringList leftOver = leftOverAsmMessages(*started->assembly);
        if (!leftOver.isEmpty()) {
            for (const QString& message : leftOver)
                lstOut.appendFailedLine(message);
            lstOut.appendLine(QStringLiteral("Done"));
            lstOut.showBuildResult(QStringLiteral("Build failed"), true);
            return;
        }
        removeCompiledAsm(*started->assembly);
        started->kept.keep(moduleFileOf(*started->assembly));
    }
    session = std::move(started);
    session->timer.setSingleShot(true);
    session->timer.callOnTimeout([this] { pump(); });
    rd->RunAndWait(rdProgram(programFolder), rdArguments(batch.path, errorPath), buildTimeoutMs,
                   [this](const platform::ProcessEnd& end) { rdEnded(end); });
    if (session)
        session->timer.start(pollMs);
    if (session && runningChanged)
        runningChanged(true);
}

void BuildRunner::stop() {
    if (!session)
        return;
    if (rd->isRunning()) {
        rd->stop(); // told at once, as Stopped
        return;
    }
    complete(true);
}

void BuildRunner::rdEnded(const platform::ProcessEnd& end) {
    using How = platform::ProcessEnd::How;
    switch (end.how) {
    case How::Exited:
        session->rdDone = true;
        session->rdExitCode = end.exitCode;
        session->file.writerEnded();
        pump();
        return;
    case How::Stopped:
        complete(true);
        return;
    case How::TimedOut:
        ended(QStringLiteral("Build failed"), true);
        reportError(QStringLiteral("The process has timed out."));
        return;
    case How::NotStarted:
    case How::Unwatchable:
        break;
    }
    ended(QStringLiteral("Build failed"), true);
    reportError(end.reason);
}

// Reads what the file holds now for a slice's time, then lets the event loop
// run; the end of the output comes once rd has ended and all is read.
void BuildRunner::pump() {
    Session& s = *session;
    QElapsedTimer clock;
    clock.start();
    for (qint64 lines = 0;; ++lines) {
        if ((lines & 127) == 127 && clock.elapsed() >= sliceMs) {
            s.timer.start(0);
            return;
        }
        if (s.readPending() || s.fetch())
            continue;
        if (!s.rdDone) {
            s.timer.start(pollMs);
            return;
        }
        if (s.lastLineTaken) {
            complete(false);
            return;
        }
        s.lastLineTaken = true;
        s.pending.clear();
        s.next = 0;
        s.file.finish(&s.pending);
    }
}

void BuildRunner::complete(bool stopped) {
    Session& s = *session;
    s.timer.stop();
    if (stopped) {
        // What was read is shown, and of the rest only its end.
        s.file.writerEnded();
        s.readAllPending();
        const qint64 skipped = s.file.skipToTail(stoppedTailBytes);
        if (skipped > 0) {
            s.reader.resumeAfterGap();
            s.feed.skipUnread(skipped);
        }
        while (s.fetch())
            s.readAllPending();
        if (!s.lastLineTaken) {
            s.pending.clear();
            s.next = 0;
            s.file.finish(&s.pending);
            s.readAllPending();
        }
    }
    s.reader.finish(s.rdDone ? s.rdExitCode : 0);
    if (!s.readError.isEmpty()) {
        const QString error = s.readError;
        ended(QStringLiteral("Build failed"), true);
        reportError(error);
        return;
    }
    bool failed = s.reader.buildFailed();
    if (s.assembly && s.assemblerRan) {
        // The module the list names (none when there is no list) must be
        // there after the assembler: q3asm deletes it before it fails.
        const bool moduleMissing = !s.kept.path().isEmpty() && !QFileInfo(s.kept.path()).isFile();
        failed = failed || moduleMissing;
        if (s.kept.isKept() && (s.assemblerFailed || stopped || moduleMissing)) {
            QString error;
            const QString name = QFileInfo(s.kept.path()).fileName();
            if (s.kept.putBack(&error))
                lstOut.appendLine(QStringLiteral("The previous %1 was kept").arg(name));
            else
                lstOut.appendFailedLine(
                    QStringLiteral("The previous %1 could not be put back: %2").arg(name, error));
        }
    }
    if (stopped)
        lstOut.appendLine(QStringLiteral("Build stopped"));
    lstOut.appendLine(QStringLiteral("Done"));
    const int warnings = s.reader.warningCount();
    if (stopped)
        ended(QStringLiteral("Build stopped"), true);
    else if (failed)
        ended(withWarnings(QStringLiteral("Build failed"), warnings), true);
    else
        ended(withWarnings(QStringLiteral("Build succeeded"), warnings), false);
}

// The build is over: its session stays for the places of its lines.
void BuildRunner::ended(const QString& result, bool failed) {
    endResult = result;
    endFailed = failed;
    if (session) {
        session->timer.stop();
        session->lock.release();
        lastSession = std::move(session);
    }
    lstOut.showBuildResult(result, failed);
    if (runningChanged)
        runningChanged(false);
}

// Last in every path: the box waits for the user, and the runner may be gone
// when it returns.
void BuildRunner::reportError(const QString& reason) {
    platform::dialogs().messageBox(dialogParent, QStringLiteral("An error occurred: ") + reason,
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   version::title());
}

SourcePlace BuildRunner::placeOf(int paneLine) const {
    const Session* shown = session ? session.get() : lastSession.get();
    return shown ? shown->feed.placeAt(paneLine) : SourcePlace();
}

std::optional<BuildRunner::MessageStop> BuildRunner::nextMessage(int paneLine, bool forward) {
    Session* shown = session ? session.get() : lastSession.get();
    if (!shown)
        return std::nullopt;
    const QVector<OutputMessage> stops =
        shown->reader.errorMessages() + shown->reader.warningMessages();
    if (stops.isEmpty())
        return std::nullopt;
    const int count = int(stops.size());
    const auto paneLineOfStop = [&](int stop) {
        const int line = shown->feed.paneLineOf(stops[stop].line);
        return line >= 0 ? line : shown->feed.noteLine();
    };
    int at = -1;
    if (shown->lastStop >= 0 && shown->lastStop < count &&
        paneLineOfStop(shown->lastStop) == paneLine)
        at = shown->lastStop;
    const qint64 outputLine = shown->feed.outputLineAt(paneLine);
    for (int i = 0; at < 0 && outputLine >= 0 && i < count; ++i)
        if (stops[i].line == outputLine)
            at = i;
    int target;
    if (at >= 0) {
        target = ((forward ? at + 1 : at - 1) % count + count) % count;
    } else {
        // From a line that is no message: the first one below it (the last
        // above it), else the first (last) of all.
        const qint64 from = outputLine >= 0                     ? outputLine
                            : paneLine >= shown->feed.endLine() ? std::numeric_limits<qint64>::max()
                                                                : -1;
        target = forward ? 0 : count - 1;
        for (int i = 0; i < count; ++i) {
            const int candidate = forward ? i : count - 1 - i;
            if (forward ? stops[candidate].line > from : stops[candidate].line < from) {
                target = candidate;
                break;
            }
        }
    }
    shown->lastStop = target;
    return MessageStop{paneLineOfStop(target), stops[target].place};
}

} // namespace modbuild
