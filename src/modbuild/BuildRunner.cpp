#include "modbuild/BuildRunner.h"

#include "modbuild/BatchText.h"
#include "modbuild/BuildLock.h"
#include "modbuild/BuildRunSteps.h"
#include "modbuild/OutputFileReader.h"
#include "modbuild/OutputPaneFeed.h"
#include "modbuild/PaneSections.h"
#include "platform/Dialogs.h"
#include "platform/PathHelpers.h"
#include "platform/ProcessWait.h"
#include "platform/TextFile.h"
#include "platform/Version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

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
    Session(std::shared_ptr<PaneSection> shownIn, BuildLock taken, const QString& errorPath,
            int paneLineLimit, std::optional<ModuleAssembly> assembly)
        : section(std::move(shownIn)), file(errorPath), feed(*section, 1, paneLineLimit, errorPath),
          reader(*this), assembly(std::move(assembly)), lock(std::move(taken)) {}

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

    // Its lines, from "Compiling..." on.
    std::shared_ptr<PaneSection> section;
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
};

BuildRunner::BuildRunner(PaneSections& lstOut, QWidget* dialogParent, QString programFolder)
    : lstOut(lstOut), dialogParent(dialogParent), programFolder(std::move(programFolder)),
      rd(platform::makeProcessWait()) {}

BuildRunner::~BuildRunner() = default;

bool BuildRunner::isRunning() const {
    return session != nullptr;
}

void BuildRunner::RunBuildBatch(const ComposedBatch& batch, const QStringList& sourceFiles,
                                PaneStart start) {
    if (isRunning())
        return;
    const QString errorPath = errorFilePath(sourceFiles, batch.path);
    BuildLock lock;
    QString held;
    if (!lock.take({batch.path, errorPath}, &held)) {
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
    lstOut.pane().showBuildResult(QString(), false);
    if (start == PaneStart::Cleared)
        lstOut.clear();
    endedSessions.erase(std::remove_if(endedSessions.begin(), endedSessions.end(),
                                       [](const auto& ended) { return ended->section->isGone(); }),
                        endedSessions.end());
    auto started = std::make_unique<Session>(lstOut.add(), std::move(lock), errorPath,
                                             paneLineLimit, batch.assembly);
    started->file.noteFreshFile();
    PaneSection& shown = *started->section;
    shown.appendLine(QStringLiteral("Compiling..."));
    if (started->assembly) {
        const QStringList leftOver = leftOverAsmMessages(*started->assembly);
        if (!leftOver.isEmpty()) {
            for (const QString& message : leftOver)
                shown.appendFailedLine(message);
            shown.appendLine(QStringLiteral("Done"));
            lstOut.pane().showBuildResult(QStringLiteral("Build failed"), true);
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
                s.section->appendLine(QStringLiteral("The previous %1 was kept").arg(name));
            else
                s.section->appendFailedLine(
                    QStringLiteral("The previous %1 could not be put back: %2").arg(name, error));
        }
    }
    if (stopped)
        s.section->appendLine(QStringLiteral("Build stopped"));
    s.section->appendLine(QStringLiteral("Done"));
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
        session->file.close();
        endedSessions.push_back(std::move(session));
    }
    lstOut.pane().showBuildResult(result, failed);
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

std::vector<const BuildRunner::Session*> BuildRunner::shownSessions() const {
    std::vector<const Session*> shown;
    for (const auto& ended : endedSessions)
        if (!ended->section->isGone())
            shown.push_back(ended.get());
    if (session)
        shown.push_back(session.get());
    return shown;
}

SourcePlace BuildRunner::placeOf(int paneLine) const {
    for (const Session* shown : shownSessions()) {
        const int line = shown->section->lineAt(paneLine);
        if (line >= 0)
            return shown->feed.placeAt(line);
    }
    return SourcePlace();
}

QVector<MessageStop> BuildRunner::messageStops() const {
    const std::vector<const Session*> shown = shownSessions();
    QVector<MessageStop> stops;
    const auto add = [&stops](const Session& s, const QVector<OutputMessage>& messages) {
        for (const OutputMessage& message : messages) {
            const int own = s.section->paneLine(s.feed.paneLineOf(message.line));
            const int standIn = s.section->paneLine(s.feed.noteLine());
            if (own >= 0 || standIn >= 0)
                stops.push_back({own >= 0 ? own : standIn, own >= 0, message.place});
        }
    };
    for (const Session* s : shown)
        add(*s, s->reader.errorMessages());
    for (const Session* s : shown)
        add(*s, s->reader.warningMessages());
    return stops;
}

} // namespace modbuild
