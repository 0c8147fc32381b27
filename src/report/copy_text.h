// A series as text for the clipboard: a heading, the seed and the settings as
// "label<tab>value" lines, the results as tab-separated lines under a header
// line, and the quellstone-sim command that plays the series again. The tabs
// keep the columns apart in a forum post and give every figure a cell of its
// own in a spreadsheet.
#pragma once

#include <string>

#include "series.h"
#include "sim_options.h"

namespace quellstone::report {

// The result must carry its exact odds.
std::string airCopyText(const AirSeriesResult& result);

// `options` holds what the series was played with, its seed and whether the
// totals include the repair cost.
std::string bombCopyText(const SimOptions& options, const BombSeriesResult& result);

}  // namespace quellstone::report
