// What the page tells of a series as it plays, in words with gaps for the
// page to fill in: "{runs}", "{seed}", "{done}" and "{message}"; and the size
// and seed of a series as its heading tells them.
#pragma once

#include <cstdint>
#include <string>

#include "settings_text.h"

namespace quellstone::report {

// "10000 runs, seed 5", "1 run, seed 5".
std::string seriesSize(std::int32_t runs, std::uint32_t seed);

// {"summary", "running", "finished", "cancelled", "progress", "failed",
// "engineFailed", "engineNotLoaded"}: the result's line of its size and seed,
// the status while it plays and once it ends, the progress bar's text, a
// failure of the series, and of the engine after it answered or before. The
// words that name the runs are {"one": "1 run, seed {seed}", "other": "{runs}
// runs, seed {seed}"}, by the plural category of the number of runs.
Json seriesProgressWords();

}  // namespace quellstone::report
