// The benchmark programs' main: Google Benchmark's, with the CPU time of every
// repetition kept for the program's own report of medians and ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "bench_times.h"

namespace quellstone {

// Reads the flags, registers the program's benchmarks, runs them and prints
// the program's report of the times.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& registerBenchmarks,
                         const std::function<void(const TimesCollector&)>& printReport) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerBenchmarks();
  TimesCollector times;
  benchmark::RunSpecifiedBenchmarks(&times);
  printReport(times);
  benchmark::Shutdown();
  return 0;
}

}  // namespace quellstone
