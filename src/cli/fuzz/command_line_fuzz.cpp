// libFuzzer target for quellstone-sim's argument handling. The input is the
// command line, one argument per line. Whatever it holds, the answer is either
// a series (played here with at most three runs, so that the fuzzer spends its
// time on the arguments and the reports) or a game's luck, help or version
// text with exit code 0, or exactly one line of error with exit code 2. A
// file that a command reads is never opened here: its name stands for its
// text, a log of one line, so that the fuzzer reaches the log's reader too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "print_results.h"

namespace {

constexpr std::int32_t kMostRuns = 3;

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  return args;
}

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quellstone::cli;
  using namespace quellstone::report;
  const ParsedCommandLine parsed = parseCommandLine(argumentsOf(data, size));
  if (!parsed.request) {
    if (parsed.exitCode == kExitBadInput) {
      require(!parsed.error.empty() && parsed.error.find('\n') == std::string::npos);
      require(parsed.output.empty());
    } else {
      require(parsed.exitCode == 0 && parsed.error.empty() && !parsed.output.empty());
    }
    return 0;
  }
  require(parsed.exitCode == 0 && parsed.error.empty());
  ParsedCommandLine taken = parsed;
  if (parsed.inputPath) {
    const auto problem = takeInput(taken, {.text = *parsed.inputPath, .failure = {}});
    if (problem) {
      require(!problem->empty() && problem->find('\n') == std::string::npos);
      return 0;
    }
  }
  Request request = *taken.request;
  for (Setup* setup : {&request.setup, request.versus ? &*request.versus : nullptr}) {
    if (!setup) continue;
    setup->air.runs = std::min(setup->air.runs, kMostRuns);
    setup->bomb.runs = std::min(setup->bomb.runs, kMostRuns);
    if (!setup->seed) setup->seed = 0;  // the time of day would make a crash hard to replay
  }
  // A run shown stays within the series it belongs to.
  if (request.show) request.show->number = std::min(request.show->number, kMostRuns);
  std::ostringstream out;
  printResults(request, out);
  require(!out.str().empty());
  return 0;
}
