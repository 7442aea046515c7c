// The benchmark runner: Google Benchmark's own, with an exit status that says whether every budget
// held.
#include <benchmark/benchmark.h>

#include "bench/budget.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return budget::anyBroken() ? 1 : 0;
}
