// What would change the odds: every one-step change of a setup, each worked
// out exactly as a setup of its own, beside the setup's own exact figures and
// with the change from them. The air combat changes each setting that shapes
// its odds; the bombardment each row's factors to the next column's fewest or
// its own column's fewest, one factory more and the interception flipped.
// Told for people, as JSON (the key "what_if"), as CSV and as the page's view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answer.h"
#include "flags.h"
#include "setup.h"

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
// minus the setup's own: the air combat's eight chances, AX2 ... DC, or the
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
  std::vector<Line> lines;  // in the order a player reads them
};

WhatIfFigures whatIfFigures(const Setup& setup);

// Beside a series or alone: for people a table of the exact figures now and
// each change's difference; under the key "what_if" an array of {"change",
// "row", "exact", "difference"}, "exact" holding the air combat's eight
// chances ("AX2" ... "DC") or the bombardment's mean "points", "factories" and
// "total" per run (null without the repair cost), "difference" the same keys,
// the change's figure minus today's; as CSV a line per change.
std::unique_ptr<SetupSection> whatIfSection(const Setup& setup);

// The page's table: {"heading", "hint", "applyHint": how the page's controls
// make the changes, "changeTitle", "columns": [{"key",
// "title", "description"}], "now": {"label", "cells"}, "rows": [{"label",
// "apply", "parameter", "value", "cells"}]}, each cell a figure's text, "now"
// the setup's own figures, a row's cells the differences, "apply" the name
// of the control that makes its change, and its parameter and value the
// change in the link's words; and under "json" exactly the array of the key
// "what_if".
Json whatIfView(const Setup& setup);

}  // namespace quellstone::report
