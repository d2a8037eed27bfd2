// The RTF highlighter on the editor's RTF of C files (200 KB and 2 MB of
// text) with the shipped syntax file, and the whole after-save step in a
// loaded editor beside the load-time colouring of the same file. freeze_ms
// is the longest the event loop went without a turn during one run (what
// the user sees as a frozen window); peaks come from running one benchmark
// at a time (--benchmark_filter).
#include "checks/ColouredCDocument.h"
#include "support/BenchSupport.h"
#include "support/EventLoop.h"

#include "editor/srcText.h"
#include "highlight/EditorAfterSave.h"
#include "highlight/RtfHighlighter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const QString kSyntaxFile = QStringLiteral(TARNWIX_SOURCE_DIR "/data/tarnwix.stx");

qsizetype textSize(const benchmark::State& state) {
    return bench_support::smoke() ? 8 * 1024 : qsizetype(state.range(0)) * 1024;
}

void setCounters(benchmark::State& state, qsizetype size) {
    state.SetBytesProcessed(qint64(state.iterations()) * size);
    state.counters["text_KiB"] = double(size) / 1024;
    state.counters["peak_rss_MB"] = double(bench_support::statusKb("VmHWM:")) / 1024;
}

void BM_Highlight(benchmark::State& state) {
    const rtf::Document document = fuzz::colouredCDocument(textSize(state));
    const QString rtf = rtf::write(document);
    highlight::SyntaxDefinition syntax;
    if (!syntax.LoadSyntaxFile(kSyntaxFile)) {
        state.SkipWithError("no syntax file");
        return;
    }
    qsizetype outSize = 0;
    for (auto _ : state) {
        highlight::RtfHighlighter highlighter(syntax, highlight::standardHighlightColours());
        const std::optional<QString> out = highlighter.Highlight(rtf);
        outSize = out->size();
    }
    setCounters(state, document.plainText().size());
    state.counters["rtf_KiB"] = double(rtf.size()) / 1024;
    state.counters["out_KiB"] = double(outSize) / 1024;
}
BENCHMARK(BM_Highlight)->Arg(1024)->Arg(10240)->Unit(benchmark::kMillisecond);

// A C file loaded into a shown editor, as a document window holds it.
struct LoadedFile {
    explicit LoadedFile(qsizetype size) {
        path = dir.filePath("g_big.c");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(fuzz::colouredCDocument(size).plainText().toUtf8());
        file.close();
        bytes = QFile(path).size();
        control.resize(800, 600);
        control.show();
        control.setColour_Keyword(0xFF0000);
    }
    // A large file goes in and is coloured after LoadFile returns.
    void load() {
        control.LoadFile(path, 1);
        while (control.PassRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    srcText control;
};

void BM_LoadTimeColouring(benchmark::State& state) {
    LoadedFile file(textSize(state));
    double freeze = 0;
    for (auto _ : state)
        freeze = std::max(freeze, bench_support::longestFreezeMs([&] { file.load(); }));
    setCounters(state, file.bytes);
    state.counters["freeze_ms"] = freeze;
}
BENCHMARK(BM_LoadTimeColouring)->Arg(200)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_AfterSave(benchmark::State& state) {
    LoadedFile file(textSize(state));
    file.load();
    highlight::programHighlightColours() = highlight::standardHighlightColours();
    double freeze = 0;
    for (auto _ : state)
        freeze = std::max(freeze, bench_support::longestFreezeMs([&] {
                              highlight::recolourAfterSave(file.control, file.control, kSyntaxFile);
                              while (file.control.PassRunning())
                                  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                          }));
    setCounters(state, file.bytes);
    state.counters["freeze_ms"] = freeze;
}
BENCHMARK(BM_AfterSave)->Arg(1024)->Arg(10240)->Unit(benchmark::kMillisecond);

} // namespace
