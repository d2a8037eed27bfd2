// Fuzzes the RTF reader with seeded, deterministic mutations of writer output,
// highlighter-style RTF and the golden files: byte flips, inserted braces,
// backslashes, digits and control words, deletions, truncations and splices.
// The check is fuzz/checks/RtfReaderCheck.h. Counts and seeds as in
// support/Fuzzing.h.
#include "checks/RtfReaderCheck.h"
#include "support/Fuzzing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RtfFuzz(benchmark::State& state) {
    fuzz::RtfReaderCheck check;
    bench_support::runFuzzer(state, check.seeds(), check.tokens(),
                             [&](const fuzz::RtfReaderCheck::Input& input, fuzz::Choices& choices) {
                                 return check(input, choices);
                             });
}

} // namespace

BENCHMARK(BM_RtfFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
