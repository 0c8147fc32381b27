// The answers told beside a series, each timed by turns against what it is
// compared with, and the ratio of the two: the last run of a 10,000,000-run
// series shown die by die against the series alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_times.h"
#include "requests.h"

namespace quellstone {
namespace {

using report::Command;
using report::Request;

constexpr std::int32_t kRuns = 10'000'000;
constexpr std::uint32_t kSeed = 20'240'607;

Request seriesRequest(Command command) {
  Request request = report::requestOf(report::defaultSetup(command));
  request.setup.air.runs = kRuns;
  request.setup.bomb.runs = kRuns;
  request.setup.seed = kSeed;
  return request;
}

Request lastRunShown(Command command) {
  Request request = seriesRequest(command);
  request.show = report::RunChoice{report::RunChoice::Kind::number, kRuns, kNoTally, 0, 0};
  return request;
}

// The whole of what quellstone-sim does for the request, but for its output.
void answer(const Request& request) {
  report::TextOut out;
  report::printAnswer(out, request.format, *report::answerTo(request));
  benchmark::DoNotOptimize(out.str().data());
}

struct Comparison {
  std::string name;       // the answer's benchmark
  std::string reference;  // the benchmark it is compared with
  double target;          // the largest ratio allowed
};

const std::vector<Comparison> kComparisons{
    {"ShownRun/airLastRun", "Series/air", 1.5},
    {"ShownRun/bombLastRun", "Series/bomb", 1.5},
};

void registerAnswer(const std::string& name, std::function<Request()> request) {
  benchmark::RegisterBenchmark(name.c_str(), [request](benchmark::State& state) {
    const Request asked = request();
    for (auto _ : state) answer(asked);
  })->Unit(benchmark::kMillisecond);
}

void printRatios(const TimesCollector& times) {
  std::printf("\nAnswer CPU time / compared CPU time (medians):\n");
  for (const Comparison& comparison : kComparisons) {
    const double answered = times.median(comparison.name);
    const double reference = times.median(comparison.reference);
    if (answered == 0 || reference == 0) continue;
    const double ratio = answered / reference;
    std::printf("  %-22s / %-12s %6.3f   target at most %.1f: %s   (%zu repetitions)\n",
                comparison.name.c_str(), comparison.reference.c_str(), ratio, comparison.target,
                ratio <= comparison.target ? "met" : "NOT MET", times.repetitions(comparison.name));
  }
}

}  // namespace
}  // namespace quellstone

int main(int argc, char** argv) {
  using namespace quellstone;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAnswer("Series/air", [] { return seriesRequest(Command::air); });
  registerAnswer("ShownRun/airLastRun", [] { return lastRunShown(Command::air); });
  registerAnswer("Series/bomb", [] { return seriesRequest(Command::bomb); });
  registerAnswer("ShownRun/bombLastRun", [] { return lastRunShown(Command::bomb); });
  TimesCollector times;
  benchmark::RunSpecifiedBenchmarks(&times);
  printRatios(times);
  benchmark::Shutdown();
  return 0;
}
