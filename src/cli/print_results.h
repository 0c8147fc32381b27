// The results of what one set of options asks for, printed in the form the
// options name, as quellstone-sim prints them.
#pragma once

#include <ostream>

#include "sim_options.h"

namespace quellstone::cli {

// Plays the series that the options ask for and prints their results; for
// the bombardment's distribution alone, plays none.
void printResults(const report::SimOptions& options, std::ostream& out);

}  // namespace quellstone::cli
