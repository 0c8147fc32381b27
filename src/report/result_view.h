// A result as a page lays it out: each figure as texts, sampled with its 95 %
// margin and the exact value beside it, in the rows of the windows' grids.
#pragma once

#include "report_common.h"
#include "series.h"

namespace quellstone::report {

// {"tool": "air", "runs", "seed", "rows": [{"outcome", "active": {"count",
// "share": {"sampled", "margin", "exact"}}, "inactive": ...}, ..., Checksum]}
Json airView(const AirSeriesResult& result);

// {"tool": "bomb", "runs", "seed", "repairCost", "rows": [{"row", "SF", "Fac",
// "Intercepted", "points", "factories", "total"}, ...]}: rows 1 to 10, then the
// totals with a null row; the total figure is null without the repair cost.
Json bombView(const BombSeriesResult& result);

}  // namespace quellstone::report
