// The bombardment results for people, as JSON or as CSV.
#pragma once

#include <ostream>

#include "series.h"
#include "sim_options.h"

namespace quellstone::cli {

void printBombardment(std::ostream& out, const SimOptions& options, const BombSeriesResult& result);

}  // namespace quellstone::cli
