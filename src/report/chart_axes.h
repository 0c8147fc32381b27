// What the page's charts share: their axis of chances, from none to certain,
// an axis of whole values, and the words that tell a comparison's two setups apart.
#pragma once

#include "settings_text.h"

namespace quellstone::report {

// [{"chance": 0, "text": "0 %"}, ..., {"chance": 1, "text": "100 %"}]
Json chanceTicksJson();

// [{"chance": 0, "text": "0 %"}, {"chance": 0.1, "text": "10 %"}, ...]: from
// none to the first tick at or above `highest`, for a chart of chances that
// stay well below certain: at steps of 1, 2 or 5 times a power of ten percent,
// the first that leaves at most four steps; a step of less than 1 % is told
// with a decimal.
Json chanceTicksUpTo(double highest);

// [{"k": 0, "text": "0"}, {"k": 20, "text": "20"}, ...]: the values from lowest
// to highest at steps of 1, 2 or 5 times a power of ten, the first that
// leaves at most eight steps.
Json valueTicksJson(int lowest, int highest);

// The two setups of a comparison as a chart's legend names them: [{"key":
// "setup", "label": "B, as set"}, {"key": "pinned", "label": "A, pinned"}].
Json comparedSetupsJson();

// What a readout tells of A beside B's figure: " (A 15.2 %)".
std::string pinnedNote(const std::string& pinnedText);

}  // namespace quellstone::report
