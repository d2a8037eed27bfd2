// Fuzzes the workspace file reader with mutations of workspace files: keys
// upper and lower case, CR LF, LF and lone CR, blanks, backslashes, bytes
// that are not valid UTF-8, full groups and paths listed twice. The check is
// fuzz/checks/WorkspaceFileCheck.h. Counts and seeds as in
// support/Fuzzing.h.
#include "checks/WorkspaceFileCheck.h"
#include "support/Fuzzing.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WorkspaceFuzz(benchmark::State& state) {
    fuzz::WorkspaceFileCheck check;
    bench_support::runFuzzer(state, check.seeds(), check.tokens(),
                             [&](const fuzz::WorkspaceFileCheck::Input& input,
                                 fuzz::Choices& choices) { return check(input, choices); });
    state.counters["opened"] = double(check.opened);
}

} // namespace

BENCHMARK(BM_WorkspaceFuzz)->Iterations(bench_support::fuzzInputs())->Unit(benchmark::kMillisecond);
