// The bombardment results for people, as JSON or as CSV.
#pragma once

#include <ostream>

#include "series.h"
#include "sim_options.h"

namespace quellstone::report {

void printBombardment(std::ostream& out, const SimOptions& options, const BombSeriesResult& result);

}  // namespace quellstone::report
