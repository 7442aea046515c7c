// bench/budget.h
// A budget a benchmark holds: when it is broken the benchmark says so on its line and the whole
// benchmark run exits non-zero, so that a script or CI running it cannot take the failure for a pass.
// A benchmark that cannot run here (no display) only skips, and the exit stays zero.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>

namespace budget {
inline std::atomic<bool>& brokenFlag() {
    static std::atomic<bool> broken{false};  // some budget of this run was broken
    return broken;
}
// Ends the benchmark with the message and marks the run failed.
inline void broken(benchmark::State& state, const char* message) {
    brokenFlag() = true;
    state.SkipWithError(message);
}
[[nodiscard]] inline bool anyBroken() {
    return brokenFlag();
}
}  // namespace budget
