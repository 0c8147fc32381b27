// The answer to one request, printed in the form it names, as quellstone-sim
// prints it.
#pragma once

#include <ostream>

#include "asked.h"

namespace quellstone::cli {

// Plays the series that the request asks for and prints their results; for
// the bombardment's distribution alone, plays none.
void printResults(const report::Request& request, std::ostream& out);

}  // namespace quellstone::cli
