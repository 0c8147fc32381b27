// What the page's charts share: their axis of chances, from none to certain.
#pragma once

#include "settings_text.h"

namespace quellstone::report {

// [{"chance": 0, "text": "0 %"}, ..., {"chance": 1, "text": "100 %"}]
Json chanceTicksJson();

}  // namespace quellstone::report
