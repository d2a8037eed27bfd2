// Fuzzes the syntax definition reader with mutations of the shipped syntax
// file and of small hand-made ones: headers, names, "=", ";", line breaks,
// RTF's own signs, bytes that are not UTF-8, a long word and a run of lines
// that fills a list to just short of its limit. The check is
// fuzz/checks/SyntaxFileCheck.h. Counts and seeds as in support/Fuzzing.h.
#include "checks/SyntaxFileCheck.h"
#include "support/Fuzzing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SyntaxFuzz(benchmark::State& state) {
    fuzz::SyntaxFileCheck check;
    bench_support::runFuzzer(
        state, check.seeds(), check.tokens(),
        [&](const fuzz::SyntaxFileCheck::Input& input, fuzz::Choices& choices) {
            return check(input, choices);
        },
        fuzz::SyntaxFileCheck::kMaxInputSize);
    state.counters["full_lists"] = double(check.fullLists);
}

} // namespace

BENCHMARK(BM_SyntaxFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
