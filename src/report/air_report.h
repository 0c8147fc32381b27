// The air combat results for people, as JSON or as CSV.
#pragma once

#include <ostream>
#include <vector>

#include "series.h"
#include "sim_options.h"

namespace quellstone::report {

// One result, or one per CV with the sweep.
void printAirCombat(std::ostream& out, const SimOptions& options,
                    const std::vector<AirSeriesResult>& results);

}  // namespace quellstone::report
