// What the benchmark programs share: the CPU time of every repetition, kept by
// benchmark name beside the console report, and their medians.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quellstone {

// The console report, plus the CPU time of every repetition kept by benchmark name.
class TimesCollector : public benchmark::ConsoleReporter {
 public:
  TimesCollector() : ConsoleReporter(OO_Tabular) {}  // no colour codes in saved reports

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        m_times[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median CPU time of a benchmark's repetitions, or 0 if it did not run.
  double median(const std::string& name) const {
    const auto found = m_times.find(name);
    if (found == m_times.end()) return 0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  }
  std::size_t repetitions(const std::string& name) const {
    const auto found = m_times.find(name);
    return found == m_times.end() ? 0 : found->second.size();
  }

 private:
  std::map<std::string, std::vector<double>> m_times;
};

}  // namespace quellstone
