// Fuzzes the redirector's batch reader and its command-line splits with
// mutations of the build batches the program writes and of hand-written
// ones: quotes doubled and unclosed, blanks and tabs, CR LF, LF and lone CR,
// NUL and bytes that are not UTF-8, labels, gotos and a lone ">". The check
// is fuzz/checks/BatchReaderCheck.h. Counts and seeds as in
// support/Fuzzing.h.
#include "checks/BatchReaderCheck.h"
#include "support/Fuzzing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RdFuzz(benchmark::State& state) {
    fuzz::BatchReaderCheck check;
    bench_support::runFuzzer(state, check.seeds(), check.tokens(),
                             [&](const fuzz::BatchReaderCheck::Input& input,
                                 fuzz::Choices& choices) { return check(input, choices); });
    state.counters["lines"] = double(check.lineCount);
}

} // namespace

BENCHMARK(BM_RdFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
