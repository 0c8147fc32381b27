// The air combat results for every front end: for people, as JSON and as CSV
// on the command line, as the windows' clipboard text, and as the page's
// view of a result and chart of the exact odds.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "series.h"
#include "settings_text.h"
#include "sim_options.h"
#include "text_out.h"

namespace quellstone::report {

struct OutcomeRow {
  const char* label;
  TallyIndex active;
  TallyIndex inactive;
};

// The rows of the air combat window's result grid.
inline constexpr std::array<OutcomeRow, 4> kOutcomeRows{{
    {"Destroyed - pilot killed", kAX2, kDX2},
    {"Destroyed - pilot survives", kAX1, kDX1},
    {"Aborted", kAA, kDA},
    {"Cleared through", kAC, kDC},
}};

inline constexpr std::string_view kChecksumLabel = "Checksum";

// One result, or one per CV with the sweep.
void printAirCombat(TextOut& out, const SimOptions& options,
                    const std::vector<AirSeriesResult>& results);

// The result must carry its exact odds.
std::string airCopyText(const AirSeriesResult& result);

// {"tool": "air", "runs", "seed", "titles": {"outcome", "count", "share",
// "margin", "exact"}, "sides": [{"key": "active", "caption"}, {"key":
// "inactive", ...}], "rows": [{"outcome", "active": {"count", "share":
// {"sampled", "margin", "exact"}}, "inactive": ...}, ..., Checksum]}
Json airView(const AirSeriesResult& result);

// The exact chance of each outcome per side at every combat value, the other
// settings as given: {"axis", "valueName", "chosen": the settings' own CV,
// "outcomes": [labels], "sides": [{"key", "caption"}], "points": [{"cv",
// "active": [{"chance", "text"}, ... per outcome], "inactive": ...}, ...]}.
Json airChartView(AirCombatSettings settings);

}  // namespace quellstone::report
