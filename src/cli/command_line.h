// The command line of quellstone-sim, read into a Request. The program, its
// tests and the fuzz target all go through this one function.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "asked.h"

namespace quellstone::cli {

inline constexpr int kExitBadInput = 2;

struct ParsedCommandLine {
  std::optional<report::Request> request;  // set when there is something to answer
  int exitCode = 0;    // 0 after --help or --version, kExitBadInput after bad input
  std::string output;  // the help or the version, for stdout
  std::string error;   // one line for stderr, without its line feed
};

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace quellstone::cli
