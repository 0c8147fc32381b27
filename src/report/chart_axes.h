// What the page's charts share: their axis of chances, from none to certain,
// and the words that tell a comparison's two setups apart.
#pragma once

#include "settings_text.h"

namespace quellstone::report {

// [{"chance": 0, "text": "0 %"}, ..., {"chance": 1, "text": "100 %"}]
Json chanceTicksJson();

// The two setups of a comparison as a chart's legend names them: [{"key":
// "setup", "label": "B, as set"}, {"key": "pinned", "label": "A, pinned"}].
Json comparedSetupsJson();

// What a readout tells of A beside B's figure: " (A 15.2 %)".
std::string pinnedNote(const std::string& pinnedText);

}  // namespace quellstone::report
