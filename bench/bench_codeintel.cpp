// Code intelligence on a real mod: ioquake3's game, cgame and q3_ui as the
// workspace (laid out by examples/ioq3/prepare-mod.sh from the checkout
// named by TARNWIX_IOQ3), spoken to through the real clangd.
//
//   BM_OpenAndIndex        the workspace opened until clangd's background
//                          index is built: the longest freeze of the window
//                          meanwhile, our memory growth and clangd's
//   BM_DefinitionWarm      F12 on BG_EvaluateTrajectory in cg_ents.c until
//                          the caret is on its definition in bg_misc.c
//   BM_FirstDiagnostics    cg_ents.c opened until its diagnostics are shown
//   BM_CompletionWarm      "cent->" typed until the popup shows
//   BM_ReferencesWarm      Shift+F12 until the References list is filled
//   BM_BigDocumentAnswers  a 10.76 MB module (game, cgame and q3_ui joined
//                          five times) opened: from the end of its colouring
//                          until its diagnostics and symbols are shown, the
//                          longest freeze of the window and how many came
//
// Without TARNWIX_IOQ3 the benchmarks are skipped, except in CTest's smoke
// run, which takes the small test mod so that the code keeps running.
#include "codeintel/ClangdSession.h"
#include "codeintel/CodeIntel.h"
#include "codeintel/CodeIntelCommands.h"
#include "codeintel/CodeIntelHost.h"
#include "codeintel/Completion.h"
#include "codeintel/Diagnostics.h"
#include "codeintel/LocationList.h"
#include "codeintel/Navigation.h"
#include "codeintel/References.h"
#include "codeintel/SymbolsPane.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "platform/ChildProcess.h"
#include "support/BenchFrame.h"
#include "support/BenchSupport.h"
#include "support/EventLoop.h"
#include "support/ModSource.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Runs the event loop until the condition holds, looking at least every
// millisecond (the answers' times are read to that).
void waitFor(const std::function<bool()>& condition, int limitMs = 600000) {
    // The timer has no slot. Its timeouts wake processEvents, which with WaitForMoreEvents would
    // otherwise sleep while nothing happens and leave both the condition and the limit unchecked.
    QTimer tick;
    tick.start(1);
    QElapsedTimer clock;
    clock.start();
    // At the limit the wait just ends and nothing is reported, so a caller that must know whether
    // the condition came true has to look again.
    while (!condition() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Keys as the user presses them.
void press(QWidget* w, int key, const QString& text = QString()) {
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and the widget has handled the key when press returns.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &up);
}
// The key code is worked out for letters, '-' and '>'. A letter counts from Key_A: 'c' is 2 past
// 'a', so it gives Key_C. The text sent along keeps the character's own case. Other characters
// need a case of their own here.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text)
        press(w,
              c.unicode() == '>'   ? Qt::Key_Greater
              : c.unicode() == '-' ? Qt::Key_Minus
                                   : Qt::Key_A + (c.toLower().unicode() - 'a'),
              QString(c));
}

// Resident memory of another process in kB, or -1 if its status cannot be read or has no VmRSS
// line. From "VmRSS:   20480 kB", mid(6) drops the label, trimmed the blanks before the number,
// and the split leaves "20480".
qint64 residentKbOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The mod, the windows and code intelligence, made once for all benchmarks.
class Session : public codeintel::CodeIntelHost {
public:
    documents::DocumentHost& documentHost() override { return documents; }
    QMdiArea& documentArea() override { return frame.area; }
    void showCodeStatus(const QString&) override {}
    void showPane(Pane) override {}
    QWidget& dialogParent() override { return frame.window; }

    // Kept to the end of the process (its windows cannot outlive the
    // application object, which main owns); clangd ends with its input.
    static Session* get() {
        // A plain pointer, so no destructor runs at exit. The flag beside it remembers that
        // preparing was tried: after a failure later calls return null at once instead of laying
        // out the mod and waiting again.
        static Session* session = nullptr;
        static bool tried = false;
        if (!tried) {
            tried = true;
            session = new Session;
            if (!session->prepare()) {
                delete session;
                session = nullptr;
            }
        }
        return session;
    }

    // Names are relative to the mod's code folder, as in "cgame/cg_ents.c". layOutMod must have
    // set that folder first.
    QString file(const QString& name) const { return code + '/' + name; }
    // Returns once the colouring pass is over and the document sync has a path for the document,
    // so that requests made next concern a file it knows. It uses intel, which prepare therefore
    // creates before its first call.
    frmDocument* open(const QString& name) {
        frmDocument* d = documents.openAtLine(file(name), 1);
        waitFor([&] {
            return d && !d->code->PassRunning() && !intel->codeIntel().sync().pathOf(d).isEmpty();
        });
        return d;
    }
    // Puts an empty selection at offset characters into the first match from the start of the
    // text. With "BG_EvaluateTrajectory(" an offset of 3 lands just after "BG_", inside the name,
    // and 0 lands in front of it.
    void caretOn(frmDocument& d, const QString& text, int offset) {
        editor::RichTextBox& box = *d.code->RTFBox();
        const int at = box.findForward(text, 0);
        box.setSelection(at + offset, at + offset);
    }
    frmDocument* active() { return documents.activeDocument(); }

    QString why; // when prepare failed
    // Measured once in prepare and kept here, since the indexing they describe happens once per
    // process; BM_OpenAndIndex reports them.
    double longestFreezeMs = 0, indexSeconds = 0;
    qint64 ownGrowthKb = 0, clangdKb = 0;
    int files = 0;

    // The order of these members matters. documents is built on frame, and intel is given this
    // host and the registry, so it stands after them and is destroyed before them.
    bench_support::BenchFrame frame;
    DocumentCommands documents{frame};
    commands::CommandRegistry registry;
    workspace::Workspace workspace;
    std::unique_ptr<codeintel::CodeIntelCommands> intel;

private:
    bool prepare();
    bool layOutMod();

    QTemporaryDir dir;
    QString code;
};

// Both ways end alike: sources under mod/code, code pointing there, and mod.tws loaded as the
// workspace. The result is that of the load.
bool Session::layOutMod() {
    const QString checkout = qEnvironmentVariable("TARNWIX_IOQ3");
    const QString mod = dir.path() + "/mod";
    if (!checkout.isEmpty()) {
        platform::ChildProcess prepareMod;
        bool ended = false;
        // Connected before the start, so that the end of a very short run cannot be missed.
        QObject::connect(&prepareMod, &platform::ChildProcess::ended,
                         [&](const platform::ChildEnd&) { ended = true; });
        prepareMod.start("sh", {TARNWIX_SOURCE_DIR "/examples/ioq3/prepare-mod.sh", checkout, mod});
        waitFor([&] { return ended; });
        code = mod + "/code";
        return workspace.LoadWorkspace(mod + "/mod.tws");
    }
    // The small test mod, for the smoke run.
    const QString fixture = TARNWIX_SOURCE_DIR "/tests/fixtures/codeintel/mod";
    QDirIterator it(fixture, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Cutting off the fixture's own path leaves the part below it, such as
        // "/code/game/g_main.c", which is put after the new root. The folder has to be made first
        // because QFile::copy creates none.
        QDir().mkpath(QFileInfo(mod + f.mid(fixture.size())).absolutePath());
        QFile::copy(f, mod + f.mid(fixture.size()));
    }
    code = mod + "/code";
    QFile tws(mod + "/mod.tws");
    tws.open(QIODevice::WriteOnly);
    // Four letters and '=' make five characters, so position 5 is where the path begins:
    // "GAME=game/g_main.c" becomes "GAME=", the code folder, then "/game/g_main.c". A key of
    // another length would get the folder in the wrong place.
    for (const char* line : {"GAME=game/g_main.c", "GAME=game/g_combat.c", "GAME=game/bg_misc.c",
                             "CAME=cgame/cg_main.c", "CAME=cgame/cg_ents.c", "USER=q3_ui/ui_main.c",
                             "HEAD=cgame/cg_local.h"})
        tws.write(QByteArray(line).insert(5, (code + '/').toUtf8()) + "\r\n");
    tws.write("\r\n");
    // Closing writes out what is still buffered; the load on the next line reads the file from
    // disk.
    tws.close();
    return workspace.LoadWorkspace(mod + "/mod.tws");
}

// The checks that cost little come first; laying out the mod and waiting for the index follow only
// when clangd and, outside the smoke run, a checkout are there.
bool Session::prepare() {
    if (QStandardPaths::findExecutable("clangd").isEmpty()) {
        why = "clangd is not installed";
        return false;
    }
    if (!bench_support::smoke() && qEnvironmentVariable("TARNWIX_IOQ3").isEmpty()) {
        why = "TARNWIX_IOQ3 names no ioquake3 checkout";
        return false;
    }
    if (!layOutMod()) {
        why = "the mod could not be laid out";
        return false;
    }
    files = workspace.GameCount() + workspace.CgameCount() + workspace.UiCount();
    intel = std::make_unique<codeintel::CodeIntelCommands>(*this, registry);
    registry.setSituation(commands::Situation::DocumentActive, true);
    codeintel::CodeIntel& ci = intel->codeIntel();
    int runs = 0;
    bool was = false;
    QElapsedTimer quiet;
    quiet.start();
    QObject::connect(&ci, &codeintel::CodeIntel::progressChanged, [&] {
        quiet.start();
        // A round is counted as it ends, at the change from indexing to not indexing. Seeing no
        // indexing is not enough, as that is also the state before the first round begins.
        const bool now = ci.progress().indexing();
        if (was && !now)
            ++runs;
        was = now;
    });
    // Taken before the workspace is handed over, so the growth worked out below covers the opened
    // document, the indexing and the filled references list.
    const qint64 before = bench_support::statusKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    {
        // The block limits the watch to opening and indexing; the references request further down
        // is not part of the freeze figure.
        bench_support::FreezeWatch freeze;
        ci.workspaceChanged(workspace);
        frmDocument* ents = open("cgame/cg_ents.c");
        if (!ents) {
            why = "cg_ents.c did not open";
            return false;
        }
        // Built once, and quiet for a while (clangd indexes in rounds).
        waitFor([&] { return runs > 0 && !ci.progress().indexing() && quiet.elapsed() > 2000; });
        longestFreezeMs = freeze.longestMs();
    }
    // The wait above ends after more than 2000 ms without a progress signal, and that quiet time
    // is taken off again: 32,000 ms on the clock gives 30 seconds.
    indexSeconds = double(clock.elapsed() - 2000) / 1000;
    // What the answers leave in our memory: a large references list.
    caretOn(*active(), "qboolean", 2);
    // A negative position means the text does not occur, as may be so in the small test mod; the
    // caret then goes into a name the benchmarks below also use.
    if (active()->code->RTFBox()->findForward("qboolean", 0) < 0)
        caretOn(*active(), "BG_EvaluateTrajectory", 3);
    intel->references().findReferences();
    waitFor([&] { return intel->referencesPane()->count() > 0; }, 60000);
    ownGrowthKb = bench_support::statusKb("VmRSS:") - before;
    clangdKb = residentKbOf(ci.session().processId());
    return true;
}

// Declares s in the calling function and returns from that function when there is no session. For
// both reasons it cannot be wrapped in a block of its own, and it needs to stand ahead of the
// first use of s. The first benchmark to run pays for the preparation here, outside its loop.
#define SESSION_OR_SKIP(state)                                                                     \
    Session* s = Session::get();                                                                   \
    if (!s) {                                                                                      \
        state.SkipWithError("skipped: TARNWIX_IOQ3 or clangd missing");                            \
        return;                                                                                    \
    }

void BM_OpenAndIndex(benchmark::State& state) {
    SESSION_OR_SKIP(state);
    // Nothing is measured here: the loop hands over the time prepare recorded.
    for (auto _ : state)
        state.SetIterationTime(s->indexSeconds);
    state.counters["files"] = s->files;
    state.counters["index_s"] = s->indexSeconds;
    state.counters["longest_freeze_ms"] = s->longestFreezeMs;
    state.counters["own_growth_MB"] = double(s->ownGrowthKb) / 1024;
    state.counters["clangd_rss_MB"] = double(s->clangdKb) / 1024;
}

void BM_DefinitionWarm(benchmark::State& state) {
    SESSION_OR_SKIP(state);
    frmDocument* ents = s->open("cgame/cg_ents.c");
    for (auto _ : state) {
        state.PauseTiming();
        // The jump leaves another document active, so the next round first brings cg_ents.c back.
        // Otherwise the wait below could find bg_misc.c already active and end at once.
        s->documents.openAtLine(ents->diskPath(), 1);
        s->caretOn(*ents, "BG_EvaluateTrajectory(", 3);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        s->registry.trigger("mnuCodeDefinition");
        waitFor([&] {
            frmDocument* a = s->active();
            return a && a != ents && a->diskPath().endsWith("bg_misc.c") && !a->code->PassRunning();
        });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_FirstDiagnostics(benchmark::State& state) {
    SESSION_OR_SKIP(state);
    const QString path = s->file("cgame/cg_ents.c");
    for (auto _ : state) {
        state.PauseTiming();
        for (frmDocument* d : s->documents.openDocuments())
            if (d->diskPath() == path)
                delete d;
        // Until the server has closed the file too: a fresh open each time.
        QElapsedTimer closed;
        closed.start();
        // The condition looks at the time alone, but waiting this way keeps the event loop
        // turning, so the delayed close can take place. The 200 ms are a margin on top of that
        // delay.
        waitFor([&] { return closed.elapsed() > codeintel::DocumentSync::closeDelayMs + 200; });
        state.ResumeTiming();
        bool shown = false;
        // Connected before the document is opened so that a quick answer is seen, and disconnected
        // at the end of the round because the lambda refers to a variable of that round.
        const auto c = QObject::connect(&s->intel->diagnostics(), &codeintel::Diagnostics::shown,
                                        [&](const QString& p) { shown = p.endsWith("cg_ents.c"); });
        QElapsedTimer clock;
        clock.start();
        s->documents.OpenDocument(path);
        waitFor([&] { return shown; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        QObject::disconnect(c);
    }
}

void BM_CompletionWarm(benchmark::State& state) {
    SESSION_OR_SKIP(state);
    frmDocument* ents = s->open("cgame/cg_ents.c");
    editor::RichTextBox& box = *ents->code->RTFBox();
    codeintel::Completion& completion = s->intel->completion();
    for (auto _ : state) {
        state.PauseTiming();
        s->documents.openAtLine(ents->diskPath(), 1);
        s->caretOn(*ents, "BG_EvaluateTrajectory(", 0);
        box.setFocus();
        // All but the last character is typed beforehand, so the clock covers the '>' and the
        // answer to it.
        type(&box, "cent-");
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        type(&box, ">");
        waitFor([&] { return completion.popup() && completion.popup()->count() > 0; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        press(&box, Qt::Key_Escape);
        // Six presses for the six characters of "cent->", so the next round starts from the same
        // text. Escape goes first, to dismiss the popup.
        for (int i = 0; i < 6; ++i)
            press(&box, Qt::Key_Backspace);
        state.ResumeTiming();
    }
}

void BM_ReferencesWarm(benchmark::State& state) {
    SESSION_OR_SKIP(state);
    frmDocument* ents = s->open("cgame/cg_ents.c");
    int found = 0;
    QObject::connect(&s->intel->references(), &codeintel::References::listed,
                     [&](int n) { found = n; });
    for (auto _ : state) {
        state.PauseTiming();
        s->documents.openAtLine(ents->diskPath(), 1);
        s->caretOn(*ents, "BG_EvaluateTrajectory(", 3);
        // Marks that no answer has come yet. Zero would not do, since a list of no references is
        // an answer too and must end the wait.
        found = -1;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        s->registry.trigger("mnuCodeReferences");
        waitFor([&] { return found >= 0; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["references"] = found;
}

void BM_BigDocumentAnswers(benchmark::State& state) {
    SESSION_OR_SKIP(state);
    const QByteArray text =
        bench_support::smoke() ? bench_support::modSource(300000) : bench_support::moduleSources(5);
    const QString path = s->file("game/g_big.c");
    {
        // The inner block closes the file, and so writes it out, before the editor and clangd come
        // to read it.
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(text);
    }
    auto* symbols = static_cast<codeintel::SymbolsPane*>(s->intel->symbolsPane());
    double freezeMs = 0, answerSeconds = 0;
    int problems = 0, listed = 0;
    for (auto _ : state) {
        bool shown = false, filled = false;
        // The |= keeps an answer once it has been seen, so a later signal for another file does
        // not undo it.
        const auto c1 = QObject::connect(&s->intel->diagnostics(), &codeintel::Diagnostics::shown,
                                         [&](const QString& p) { shown |= p.endsWith("g_big.c"); });
        const auto c2 = QObject::connect(symbols, &codeintel::SymbolsPane::filled, [&] {
            filled |= s->active() && s->active()->diskPath().endsWith("g_big.c");
        });
        frmDocument* d = s->documents.openAtLine(path, 1);
        waitFor([&] { return d && !d->code->PassRunning(); });
        // Started after the colouring pass, though the signals are connected before the opening.
        // An answer that arrives during the pass has already set its flag, so the figure is the
        // wait that remains.
        QElapsedTimer clock;
        clock.start();
        {
            bench_support::FreezeWatch freeze;
            waitFor([&] { return shown && filled; });
            freezeMs = freeze.longestMs();
        }
        answerSeconds = double(clock.nsecsElapsed()) / 1e9;
        listed = symbols->topLevelItemCount();
        state.SetIterationTime(answerSeconds);
        // Counts the marks in the editor's diagnostics layer. It has to be read before the
        // document is deleted below.
        problems = int(
            d->code->RTFBox()->selectionLayers().get(editor::SelectionLayer::Diagnostics).size());
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        state.PauseTiming();
        delete d;
        QElapsedTimer closed;
        closed.start();
        waitFor([&] { return closed.elapsed() > codeintel::DocumentSync::closeDelayMs + 200; });
        state.ResumeTiming();
    }
    // Millions of bytes, not units of 1024 * 1024: 10,760,000 bytes are shown as 10.76.
    state.counters["MB"] = double(text.size()) / 1e6;
    state.counters["longest_freeze_ms"] = freezeMs;
    state.counters["marks"] = problems;
    state.counters["symbols"] = listed;
}

} // namespace

BENCHMARK(BM_OpenAndIndex)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DefinitionWarm)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count, because each round also waits out the close delay, which the reported time leaves
// out; a count chosen from the reported times could make the run very long.
BENCHMARK(BM_FirstDiagnostics)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionWarm)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencesWarm)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigDocumentAnswers)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
