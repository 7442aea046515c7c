// bench/spread.h
// Budgets are reported as min, median and max over repeated runs, since one figure on a shared
// machine says little: this adds the repetitions and the min and max beside the median.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Use as BENCHMARK(BM_X)->Apply(withSpread).
inline void withSpread(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
