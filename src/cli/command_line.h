// The command line of quellstone-sim, read into a Request, with the text of
// a file that a command reads. The program, its tests and the fuzz target all
// go through these functions.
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
  // The file whose text the command reads into the request (see takeInput),
  // as the command line names it; "-" stands for standard input.
  std::optional<std::string> inputPath = std::nullopt;
};

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The text of a command's file, or why it could not be read, in the system's
// words ("No such file or directory").
struct InputText {
  std::string text;
  std::string failure;  // empty once read
};

// Reads the text of the file that the parsed command line names into its
// request; or, where the file could not be read or its text is bad input,
// the one line for stderr.
std::optional<std::string> takeInput(ParsedCommandLine& parsed, const InputText& input);

}  // namespace quellstone::cli
