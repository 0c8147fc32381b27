// What would change the odds: every one-step change of a setup, each worked
// out exactly as a setup of its own, beside the setup's own exact figures and
// with the change from them. The air combat changes each setting that shapes
// its odds; the bombardment each row's factors to the next column's fewest or
// its own column's fewest, one factory more and the interception flipped.
// In that order, or ordered by a figure, the greatest change of it first.
// Told for people, as JSON (the key "what_if"), as CSV and as the page's view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answer.h"
#include "flags.h"
#include "setup.h"
#include "what_if_order.h"

namespace quellstone::report {

// How a change moves a bombardment row.
enum class RowChange : std::uint8_t { none, nextColumn, ownColumn, oneFactoryMore, interception };

// One step from the setup: the setting changed and the setup so changed.
struct WhatIfChange {
  const ValueFlag* flag = nullptr;
  std::optional<std::size_t> row;  // a bombardment row's change: 1 .. 10
  RowChange rowChange = RowChange::none;
  Setup setup;
};

// Each change with the exact figures of its setup and the change's figure
// minus the setup's own: the air combat's chances of each side's counters and
// of its aircraft destroyed, AX2, AX1, AA, AC, AX, DX2, ... DX, or the
// bombardment's whole run's mean points, factories and total (none without
// the repair cost). A bombardment change moves one row, and the rows roll
// independently: the run's means are the others' plus the changed row's own.
struct WhatIfFigures {
  struct Line {
    WhatIfChange change;
    std::vector<std::optional<double>> exact;
    std::vector<std::optional<double>> difference;
  };
  std::vector<std::optional<double>> now;
  std::vector<Line> lines;  // in the order a player reads them, or by the figure asked
};

// Ordered by the figure, the greatest change of it up or down first, changes
// that change it alike in the list's order.
WhatIfFigures whatIfFigures(const Setup& setup, const WhatIfOrder& order = std::nullopt);

// Beside a series or alone: for people a key of the figures' names, a table
// of the exact figures now and each change's difference, and the changes
// that make no difference in one line under it; under the key "what_if" an
// array of {"change", "row", "exact", "difference"}, "exact" holding the air
// combat's chances of each side's counters and aircraft destroyed ("AX2",
// "AX1", "AA", "AC", "AX", "DX2", ... "DX") or the bombardment's mean
// "points", "factories" and "total" per run (null without the repair cost),
// "difference" the same keys, the change's figure minus today's; as CSV a
// line per change. JSON and CSV hold every change.
std::unique_ptr<SetupSection> whatIfSection(const Setup& setup, const WhatIfOrder& order);

// The page's table: {"heading", "hint", "applyHint": how the page's controls
// make the changes, "changeTitle", "key": the air combat's figures' names,
// {"titles", "rows"} with a row of texts per outcome, null for the
// bombardment, "columns": [{"key", "title", "description", "orderLabel": the
// words of the control that orders the list by it, null where it cannot}],
// "order": the key of the column that orders the list, or null, "listOrder":
// the words of the control that puts it back in its own order, "now":
// {"label", "cells"}, "rows": [{"label", "apply", "parameter", "value",
// "cells"}], "noDifference": the line that names the changes that make none,
// which "rows" leaves out, or null}, each cell a figure's text, "now" the
// setup's own figures, a row's cells the differences, "apply" the name of the
// control that makes its change, and its parameter and value the change in
// the link's words; and under "json" exactly the array of the key "what_if".
Json whatIfView(const Setup& setup, const WhatIfOrder& order = std::nullopt);

}  // namespace quellstone::report
