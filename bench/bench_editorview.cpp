// A caret move in the 42,000 lines of the game sources (support/ModSource.h;
// set TARNWIX_IOQ3 for ioquake3's own) with the parts beside the editor (line
// numbers, the current line's band, brace matching) and without them: what
// the move costs, and the same with the repaint after it, where the marks are
// set.
// - a line down, beside no brace;
// - onto an opening brace in a function, whose partner is some lines on;
// - onto an opening brace that has no partner, looked for as far as the
//   matching looks (the worst case);
// - a page down or up.
#include "support/BenchSupport.h"
#include "support/ModSource.h"

#include "editor/BraceMatching.h"
#include "editor/EditorView.h"
#include "editor/RichTextBox.h"
#include "editor/srcText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void waitFor(const std::function<bool()>& condition) {
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The game sources in a control shown as a document window shows it, with
// or without the view parts.
struct LoadedView {
    explicit LoadedView(bool parts) {
        const QByteArray source = bench_support::smoke() ? bench_support::modSource(20 * 1024)
                                                         : bench_support::gameSources();
        const QString path = dir.filePath("g_game.c");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(source);
        file.close();
        control.resize(800, 600);
        control.show();
        if (parts) {
            view = new editor::EditorView(control);
            editor::ViewOptions options;
            options.font = control.Font();
            view->apply(options);
        }
        control.LoadFile(path, 1);
        waitFor([this] { return !control.PassRunning(); });
        QApplication::processEvents();
    }
    editor::RichTextBox& box() { return *control.RTFBox(); }
    QTemporaryDir dir;
    srcText control;
    editor::EditorView* view = nullptr;
};

void sendKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Each sample: the move alone, and with the repaint that follows it.
template <typename Move> void timeMoves(benchmark::State& state, LoadedView& loaded, Move move) {
    std::vector<double> alone, painted;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        move(i++);
        alone.push_back(clock.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        painted.push_back(clock.nsecsElapsed() / 1e6);
        state.SetIterationTime(painted.back() / 1000);
    }
    state.counters["lines"] = loaded.control.LineCount();
    state.counters["move_ms"] = median(alone);
    state.counters["with_repaint_ms"] = median(painted);
    state.SetLabel(bench_support::modSourceOrigin().toStdString());
}

// parts: 0 none, 1 line numbers, band and braces. move: 0 a line down and
// up, 1 onto a brace in a function and off it, 2 onto an unmatched brace and
// off, 3 a page down or up (the numbers scroll with the text).
void BM_CaretMove(benchmark::State& state) {
    const bool parts = state.range(0) != 0;
    LoadedView loaded(parts);
    editor::RichTextBox& box = loaded.box();
    const int lines = loaded.control.LineCount();
    int brace = -1;
    switch (state.range(1)) {
    case 0:
        loaded.control.setSelStart(box.lineIndex(lines - 40));
        timeMoves(state, loaded, [&](int i) { sendKey(&box, i % 2 ? Qt::Key_Up : Qt::Key_Down); });
        return;
    case 3:
        loaded.control.setSelStart(box.lineIndex(lines - 400));
        timeMoves(state, loaded,
                  [&](int i) { sendKey(&box, i % 8 < 4 ? Qt::Key_PageDown : Qt::Key_PageUp); });
        return;
    case 1:
        brace = box.findForward(QStringLiteral("{"), box.lineIndex(lines - lines / 10));
        break;
    default:
        // An opening brace before all the rest, which is balanced.
        loaded.control.setSelStart(0);
        box.setSelText(QStringLiteral("{\n"));
        brace = 0;
        break;
    }
    if (brace < 0) {
        state.SkipWithError("no brace");
        return;
    }
    timeMoves(state, loaded, [&](int i) { loaded.control.setSelStart(i % 2 ? brace + 3 : brace); });
    if (parts) {
        loaded.control.setSelStart(brace);
        const auto match = loaded.view->braces().find();
        state.counters["brace_marked"] = match.brace >= 0 ? 1 : 0;
        state.counters["partner_lines_away"] =
            match.partner >= 0
                ? box.lineFromChar(box.fromDocPos(match.partner)) - box.lineFromChar(brace)
                : -1;
    }
}
BENCHMARK(BM_CaretMove)
    ->ArgNames({"parts", "move"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 3})
    ->Args({1, 3})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The search for a missing partner alone, over the whole reach.
void BM_UnmatchedBraceSearch(benchmark::State& state) {
    LoadedView loaded(true);
    editor::RichTextBox& box = loaded.box();
    loaded.control.setSelStart(0);
    box.setSelText(QStringLiteral("{\n"));
    loaded.control.setSelStart(0);
    editor::BraceMatching::Match match;
    for (auto _ : state)
        benchmark::DoNotOptimize(match = loaded.view->braces().find());
    state.counters["lines_looked_at"] = editor::BraceMatching::searchLines;
    state.counters["marked"] = match.brace >= 0 ? 1 : 0;
}
BENCHMARK(BM_UnmatchedBraceSearch)->Unit(benchmark::kMillisecond);

} // namespace
