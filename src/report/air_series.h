// An air combat series as its grid of figures: for each outcome row and side
// of the window's result grid, the count over the runs and the exact chance,
// then the checksum. Each front end's form of it reads the grid: for people,
// JSON and CSV on the command line, the windows' clipboard and the page's view.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "air_outcomes.h"
#include "answer.h"
#include "figure_texts.h"
#include "play.h"

namespace quellstone::report {

// A counter's figures: its count and, where worked out, its exact chance.
struct AirCell {
  std::int32_t count = 0;
  std::optional<double> exact;
};

struct AirGridRow {
  std::string_view label;              // "Destroyed - pilot killed", ..., "Checksum"
  std::array<TallyIndex, 2> counters;  // by side; kNoTally in the checksum's row
  std::array<AirCell, 2> cells;        // by side, in kAirSides' order

  // Each side's counters add up to the runs: a checksum has no margin and no exact value.
  bool isChecksum() const { return counters[0] == kNoTally; }
};

struct AirSeriesGrid {
  Setup setup;  // the series' settings and seed
  std::int32_t runs = 0;
  bool exact = false;
  std::array<AirGridRow, kOutcomeRows.size() + 1> rows;  // the outcomes, then the checksum
};

AirSeriesGrid airSeriesGrid(const AirSeriesResult& result);

// One result, or one per CV with the sweep, with what is told beside them.
std::unique_ptr<Answer> airSeriesAnswer(const std::vector<AirSeriesResult>& results, bool sweep,
                                        Attachments attachments = {});

// The windows' copy of a result, its figures told as the windows tell them
// (their units in the header), or as the page's tables do (Telling::table,
// each figure with its unit). The result must carry its exact odds.
std::string airCopyText(const AirSeriesResult& result, Telling telling = Telling::note);

// {"tool": "air", "runs", "seed", "titles": {"outcome", "count", "share",
// "margin", "exact"}, "sides": [{"key": "active", "caption"}, {"key":
// "inactive", ...}], "runHint", "rows": [{"outcome", "active": {"count",
// "share": {"sampled", "margin", "exact"}, "run": {"show", "label"}}, "inactive":
// ...}, ..., Checksum]}: "run" offers the first run that ended so (null where
// none did, and in the checksum's row), "show" naming it as a link does.
Json airView(const AirSeriesResult& result);

}  // namespace quellstone::report
