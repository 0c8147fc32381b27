// Every word that quellstone-sim's command line takes, for the fuzzer's
// dictionary and the check of its seeds: the program's and each command's
// flags, as the command line's own messages list them, and the value words of
// the report's flag tables. A new flag or value word joins by itself.
#pragma once

#include <string>
#include <vector>

#include "setup.h"

namespace quellstone::cli {

// "--help", "--version": what the program takes before a command.
std::vector<std::string> programFlags();

// "--cv", "--runs", ..., "--help": every flag of the command, in the order of its help.
std::vector<std::string> commandFlags(report::Command command);

// The commands, every flag of each, and every value word of a flag's table,
// of a run shown, of a comparison's settings and of a game's log; each once.
std::vector<std::string> commandLineWords();

}  // namespace quellstone::cli
