// Fuzzes the registry store's file reader with mutations of what the store
// writes and of regedit-style files made by hand: brackets, quotes, escapes,
// type prefixes, continuation lines, BOMs and bytes that are not UTF-8. The
// check is fuzz/checks/RegistryFileCheck.h; "accepted" counts the inputs that
// read and so reached the round trip. Counts and seeds as in
// support/Fuzzing.h.
#include "checks/RegistryFileCheck.h"
#include "support/Fuzzing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RegistryFileFuzz(benchmark::State& state) {
    fuzz::RegistryFileCheck check;
    bench_support::runFuzzer(state, check.seeds(), check.tokens(),
                             [&](const fuzz::RegistryFileCheck::Input& input,
                                 fuzz::Choices& choices) { return check(input, choices); });
    state.counters["accepted"] = double(check.accepted);
}

} // namespace

BENCHMARK(BM_RegistryFileFuzz)
    ->Iterations(bench_support::fuzzInputs())
    ->Unit(benchmark::kMillisecond);
