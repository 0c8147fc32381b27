// quellstone-sim in-process for the command line's tests: its exit code and
// what it wrote to each stream, and its JSON answer to a command.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"

namespace quellstone::testing {

struct SimulatorOutcome {
  int exitCode;
  std::string out;
  std::string err;
};

// `input` is what standard input holds.
inline SimulatorOutcome simulate(const std::vector<std::string>& args,
                                 const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int exitCode = cli::runSimulator(args, in, out, err);
  return {exitCode, out.str(), err.str()};
}

// The command's arguments with more after them.
inline std::vector<std::string> withArgs(std::vector<std::string> args,
                                         const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The command with --json, its keys in the order written.
inline nlohmann::ordered_json simulateWithJson(std::vector<std::string> args) {
  args.emplace_back("--json");
  const SimulatorOutcome run = simulate(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::ordered_json::parse(run.out);
}

}  // namespace quellstone::testing
