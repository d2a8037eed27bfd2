// The editor on C as mods are written (support/ModSource.h; set TARNWIX_IOQ3
// to an ioquake3 git repository for its own sources):
// - opening a file to a coloured, editable document window, beside Debian's
//   `highlight -O rtf` on the same file in the same run, with the peak memory
//   per byte of source and the longest freeze of the event loop;
// - a typed character, leaving an edited line and PageDown near the end of a
//   42,000-line file, with and without block comments;
// - pasting 42,000 lines at an indented line, and the block commands over a
//   whole file, with their longest freeze;
// - Find Again to a hit a few lines on, at three sizes.
#include "support/BenchSupport.h"
#include "support/EventLoop.h"
#include "support/ModSource.h"

#include "documents/DocumentCommands.h"
#include "documents/frmDocument.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"
#include "mainwindow/frmMain.h"
#include "startup/Instance.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using bench_support::FreezeWatch;
using bench_support::median;
using bench_support::waitFor;

// Starts the peak memory (VmHWM) afresh from what is in use now.
void resetPeakMemory() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qsizetype sourceBytes(const benchmark::State& state) {
    return bench_support::smoke() ? 20 * 1024 : qsizetype(state.range(0)) * 1024;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// `highlight -O rtf` on the file: the median of a few runs, 0 without it.
double highlightMs(const QString& path, const QString& out) {
    const QString program = QStandardPaths::findExecutable("highlight");
    if (program.isEmpty())
        return 0;
    std::vector<double> runs;
    for (int i = 0; i < (bench_support::smoke() ? 1 : 3); ++i) {
        QElapsedTimer clock;
        clock.start();
        QProcess p;
        p.start(program, {"-O", "rtf", "-i", path, "-o", out});
        p.waitForFinished(-1);
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    return median(runs);
}

struct LoadedMainWindow {
    LoadedMainWindow() {
        main.Form_Load();
        QApplication::processEvents();
    }
    ~LoadedMainWindow() {
        main.close();
        startup::UnmarkMainWindow();
        startup::ReleaseInstanceMutex();
    }
    void closeDocuments() {
        main.documentArea().closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmMain main;
};

// The peak memory is that of the first opening: the later ones find memory
// the earlier ones gave back and need less from the system. A small document
// opened first takes what any first window needs (fonts, glyphs).
void BM_OpenColouredDocument(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray source = bench_support::modSource(sourceBytes(state));
    const QString path = writeFile(dir, "g_source.c", source);
    const double peer = highlightMs(path, dir.filePath("out.rtf"));
    LoadedMainWindow window;
    window.main.OpenDocument(writeFile(dir, "g_small.c", bench_support::modSource(1024)));
    QApplication::processEvents();
    window.closeDocuments();
    std::vector<double> times;
    double peak = -1, freeze = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const qint64 before = bench_support::statusKb("VmRSS:");
        FreezeWatch watch;
        QElapsedTimer clock;
        clock.start();
        window.main.OpenDocument(path);
        frmDocument* document = window.main.documents().activeDocument();
        waitFor([&] { return !document->code->PassRunning(); });
        const double ms = clock.nsecsElapsed() / 1e6;
        if (document->windowTitle() != path || document->code->Mode() != 6 ||
            document->code->RTFBox()->isReadOnly() || document->code->CharacterCount() < 1) {
            state.SkipWithError("no coloured, editable document window");
            break;
        }
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        freeze = std::max(freeze, watch.longestMs());
        if (peak < 0)
            peak = double(bench_support::statusKb("VmHWM:") - before) * 1024;
        window.closeDocuments();
    }
    state.counters["bytes"] = double(source.size());
    state.counters["open_ms"] = median(times);
    state.counters["highlight_ms"] = peer;
    state.counters["ratio_to_highlight"] = peer > 0 ? median(times) / peer : 0;
    state.counters["peak_bytes_per_byte"] = peak / double(source.size());
    state.counters["longest_freeze_ms"] = freeze;
    state.SetLabel(bench_support::modSourceOrigin().toStdString());
}
BENCHMARK(BM_OpenColouredDocument)
    ->ArgName("KB")
    ->Arg(200)
    ->Arg(1120)
    ->Arg(8192)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A control shown as a document window shows it, holding the 42,000 lines of
// the game sources (or the smoke run's few), with or without block comments.
struct LoadedControl {
    explicit LoadedControl(bool blockComments, qsizetype bytes = 0) {
        QByteArray source = bench_support::smoke() ? bench_support::modSource(20 * 1024)
                            : bytes > 0            ? bench_support::modSource(bytes)
                                                   : bench_support::gameSources();
        if (!blockComments)
            source = bench_support::withoutBlockComments(source);
        path = writeFile(dir, "g_game.c", source);
        control.resize(800, 600);
        control.show();
        control.LoadFile(path, 1);
        waitFor([this] { return !control.PassRunning(); });
    }
    editor::RichTextBox* box() { return control.RTFBox(); }
    // The caret in a line near the end of the file, `up` lines above the
    // usual one.
    void caretNearTheEnd(int up = 0) {
        control.setSelStart(box()->lineIndex(control.LineCount() - 40 - up % 1000) + 1);
        QApplication::processEvents();
    }
    QTemporaryDir dir;
    QString path;
    srcText control;
};

// Each sample: what a key costs the control, and the same with the repaint
// that follows it.
template <typename Key> void timeKeys(benchmark::State& state, LoadedControl& loaded, Key key) {
    std::vector<double> alone, painted;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        key(i++);
        const double ms = clock.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        painted.push_back(clock.nsecsElapsed() / 1e6);
        alone.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["lines"] = loaded.control.LineCount();
    state.counters["median_ms"] = median(alone);
    state.counters["with_repaint_ms"] = median(painted);
}

void BM_TypeCharacter(benchmark::State& state) {
    LoadedControl loaded(state.range(0) != 0);
    loaded.caretNearTheEnd();
    // Lines as long as typed ones: another line every 40 keys (its move lands
    // in one sample of 40, which the median leaves out).
    timeKeys(state, loaded, [&](int i) {
        if (i > 0 && i % 40 == 0)
            loaded.caretNearTheEnd(i / 40);
        sendKey(loaded.box(), Qt::Key_A, {}, "a");
    });
}
BENCHMARK(BM_TypeCharacter)
    ->ArgName("blockComments")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_LeaveEditedLine(benchmark::State& state) {
    LoadedControl loaded(state.range(0) != 0);
    loaded.caretNearTheEnd();
    timeKeys(state, loaded, [&](int i) {
        state.PauseTiming();
        sendKey(loaded.box(), Qt::Key_A, {}, "a");
        state.ResumeTiming();
        sendKey(loaded.box(), i % 2 ? Qt::Key_Up : Qt::Key_Down);
    });
}
BENCHMARK(BM_LeaveEditedLine)
    ->ArgName("blockComments")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
    LoadedControl loaded(state.range(0) != 0);
    loaded.control.setSelStart(loaded.box()->lineIndex(loaded.control.LineCount() - 400));
    timeKeys(state, loaded,
             [&](int i) { sendKey(loaded.box(), i % 8 < 4 ? Qt::Key_PageDown : Qt::Key_PageUp); });
}
BENCHMARK(BM_PageDown)
    ->ArgName("blockComments")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Long work of the editor, timed to its end, with the longest freeze.
template <typename Work> void timePass(benchmark::State& state, srcText& control, Work work) {
    std::vector<double> times;
    double freeze = 0;
    for (auto _ : state) {
        FreezeWatch watch;
        QElapsedTimer clock;
        clock.start();
        work();
        waitFor([&] { return !control.PassRunning(); });
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        freeze = std::max(freeze, watch.longestMs());
        state.PauseTiming();
        control.Undo();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median(times);
    state.counters["longest_freeze_ms"] = freeze;
}

void BM_PasteLinesAtAnIndentedLine(benchmark::State& state) {
    const QByteArray code =
        bench_support::smoke() ? bench_support::modSource(20 * 1024) : bench_support::gameSources();
    QApplication::clipboard()->setText(QString::fromUtf8(code));
    srcText control;
    control.resize(800, 600);
    control.show();
    control.setText("void G_Frame( int levelTime ) {\n\tint i;\n\t\n}\n");
    control.ColourDocument(6);
    timePass(state, control, [&] {
        control.setSelStart(control.RTFBox()->lineIndex(2) + 1);
        control.Paste();
    });
    state.counters["lines"] = double(code.count('\n'));
}
BENCHMARK(BM_PasteLinesAtAnIndentedLine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 0 comment, 1 uncomment, 2 indent, 3 outdent, over the whole file.
void BM_BlockCommandOverTheFile(benchmark::State& state) {
    LoadedControl loaded(true, bench_support::smoke() ? 0 : qsizetype(state.range(1)) * 1024);
    srcText& control = loaded.control;
    const int command = int(state.range(0));
    if (command == 1 || command == 3) { // something to take away
        control.SelectAll();
        command == 1 ? control.CommentBlock() : control.Indent();
        waitFor([&] { return !control.PassRunning(); });
    }
    timePass(state, control, [&] {
        control.SelectAll();
        switch (command) {
        case 0:
            control.CommentBlock();
            break;
        case 1:
            control.UncommentBlock();
            break;
        case 2:
            control.Indent();
            break;
        default:
            control.Outdent();
            break;
        }
    });
    state.counters["lines"] = control.LineCount();
}
BENCHMARK(BM_BlockCommandOverTheFile)
    ->ArgNames({"command", "KB"})
    ->Args({0, 1120})
    ->Args({1, 1120})
    ->Args({2, 1120})
    ->Args({3, 1120})
    ->Args({0, 8192})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Find Again to a hit a few lines on, near the end of the file: it reads the
// lines up to the hit, whatever the size of the document.
void BM_FindAgain(benchmark::State& state) {
    LoadedControl loaded(true, sourceBytes(state));
    srcText& control = loaded.control;
    editor::RichTextBox& box = *loaded.box();
    const int target = control.LineCount() - 30;
    const QString needle = box.documentText(box.toDocPos(box.lineIndex(target)),
                                            box.toDocPos(box.lineIndex(target) +
                                                         box.lineLength(box.lineIndex(target))))
                               .trimmed()
                               .left(12);
    const int from = box.lineIndex(target - 20);
    int found = -1;
    for (auto _ : state) {
        control.setSelStart(from);
        found = control.Find(needle, control.SelStart() + 1, control.CharacterCount());
    }
    if (found < 0)
        state.SkipWithError("no hit");
    state.counters["lines_to_hit"] = control.GetLineFromChar(found) - (target - 20);
    state.counters["bytes"] = control.CharacterCount();
}
BENCHMARK(BM_FindAgain)
    ->ArgName("KB")
    ->Arg(200)
    ->Arg(1120)
    ->Arg(8192)
    ->Unit(benchmark::kMicrosecond);

} // namespace
