// Fuzzes the keyword files as the editor reads them: mutations of the
// shipped lists and small ones with asterisks doubled and missing, line
// breaks, and letters whose case pairs lie outside ASCII. The check is
// fuzz/checks/KeywordFileCheck.h. Counts and seeds as in support/Fuzzing.h.
#include "checks/KeywordFileCheck.h"
#include "support/Fuzzing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_KeywordFuzz(benchmark::State& state) {
    fuzz::KeywordFileCheck check;
    bench_support::runFuzzer(state, check.seeds(), check.tokens(),
                             [&](const fuzz::KeywordFileCheck::Input& input,
                                 fuzz::Choices& choices) { return check(input, choices); });
    state.counters["lookups"] = double(check.lookups);
    state.counters["hits"] = double(check.hits);
}

} // namespace

BENCHMARK(BM_KeywordFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
