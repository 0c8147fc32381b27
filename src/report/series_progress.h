// What the page tells of a series as it plays, in words with gaps for the
// page to fill in: "{runs}", "{seed}", "{done}" and "{message}"; and the size
// and seed of a series as its heading tells them.
#pragma once

#include <string>
#include <string_view>

#include "settings_text.h"

namespace quellstone::report {

// "10000 runs, seed 5".
std::string seriesSize(std::string_view runs, std::string_view seed);

// {"summary", "running", "finished", "cancelled", "progress", "failed",
// "engineFailed", "engineNotLoaded"}: the result's line of its size and seed,
// the status while it plays and once it ends, the progress bar's text, a
// failure of the series, and of the engine after it answered or before.
Json seriesProgressWords();

}  // namespace quellstone::report
