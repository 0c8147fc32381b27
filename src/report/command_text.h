// The quellstone-sim command that plays a series again, written from the flag
// table, so that pasting it into a shell gives the same counts.
#pragma once

#include <string>

#include "sim_options.h"

namespace quellstone::report {

// Every flag of the command with the value it shows for the options; the seed
// only when there is one, the sweep only when asked for. Every value is a
// number, a list of numbers or a flag's own name, so nothing needs quoting.
std::string commandLineText(const SimOptions& options);

}  // namespace quellstone::report
