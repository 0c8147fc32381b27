// The whole of quellstone-sim between its arguments and its two streams, so
// that tests can run it in-process.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace quellstone::cli {

inline constexpr int kExitOutputFailed = 1;

// Reads the arguments (after the program's name) and the file a command
// reads (`in` for "-"), plays the series and prints the results; returns the
// exit code. Bad input writes one line to `err` and nothing to `out`.
int runSimulator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace quellstone::cli
