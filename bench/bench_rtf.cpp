// RTF writer and reader throughput on coloured C source: every whole-document
// colouring goes through one write and one read of the full text.
// bytes_per_second counts RTF characters (7-bit), text_rate document text.
#include "checks/ColouredCDocument.h"
#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

qsizetype documentSize(qint64 requested) {
    return bench_support::smoke() ? 4096 : requested;
}

void setRates(benchmark::State& state, qsizetype rtfSize, qsizetype textSize) {
    state.SetBytesProcessed(qint64(state.iterations()) * rtfSize);
    state.counters["text_rate"] =
        benchmark::Counter(double(state.iterations()) * double(textSize),
                           benchmark::Counter::kIsRate, benchmark::Counter::kIs1024);
    state.counters["rtf_KiB"] = double(rtfSize) / 1024;
}

void BM_RtfWrite(benchmark::State& state) {
    const rtf::Document document = fuzz::colouredCDocument(documentSize(state.range(0)));
    qsizetype rtfSize = 0;
    for (auto _ : state) {
        const QString rtf = rtf::write(document);
        rtfSize = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    setRates(state, rtfSize, document.plainText().size());
    state.counters["runs"] = document.runs.size();
}

void BM_RtfRead(benchmark::State& state) {
    const rtf::Document document = fuzz::colouredCDocument(documentSize(state.range(0)));
    const QString rtf = rtf::write(document);
    for (auto _ : state) {
        const rtf::Document back = rtf::read(rtf);
        benchmark::DoNotOptimize(back.runs.constData());
    }
    setRates(state, rtf.size(), document.plainText().size());
    state.counters["runs"] = document.runs.size();
}

void BM_RtfWriteThenRead(benchmark::State& state) {
    const rtf::Document document = fuzz::colouredCDocument(documentSize(state.range(0)));
    qsizetype rtfSize = 0;
    for (auto _ : state) {
        const QString rtf = rtf::write(document);
        rtfSize = rtf.size();
        const rtf::Document back = rtf::read(rtf);
        benchmark::DoNotOptimize(back.runs.constData());
    }
    setRates(state, rtfSize, document.plainText().size());
    state.counters["runs"] = document.runs.size();
}

} // namespace

BENCHMARK(BM_RtfWrite)->Arg(200 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfRead)->Arg(200 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfWriteThenRead)->Arg(200 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
