// What the benchmark programs share: the CPU time of every repetition, kept by
// benchmark name beside the console report, their medians and the ratio of
// two, and the words that tell whether a ratio met its target.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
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
  // The ratio of two benchmarks' median CPU times, or nothing if either did not run.
  std::optional<double> medianRatio(const std::string& name, const std::string& reference) const {
    const double measured = median(name);
    const double compared = median(reference);
    if (measured == 0 || compared == 0) return std::nullopt;
    return measured / compared;
  }
  std::size_t repetitions(const std::string& name) const {
    const auto found = m_times.find(name);
    return found == m_times.end() ? 0 : found->second.size();
  }

 private:
  std::map<std::string, std::vector<double>> m_times;
};

// "target at most 1.5: met", as a ratio's line ends.
inline std::string targetVerdict(double ratio, double target) {
  char text[64];
  std::snprintf(text, sizeof text, "target at most %.1f: %s", target,
                ratio <= target ? "met" : "NOT MET");
  return text;
}

}  // namespace quellstone
