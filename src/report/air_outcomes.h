// The rows of the air combat result grid: each outcome by its label, with the
// counter of each side. The reports and the window's copy list them so.
#pragma once

#include "air_combat.h"

namespace quellstone::report {

struct OutcomeRow {
  const char* label;
  TallyIndex active;
  TallyIndex inactive;
};

inline constexpr OutcomeRow kOutcomeRows[] = {
    {"Destroyed - pilot killed", kAX2, kDX2},
    {"Destroyed - pilot survives", kAX1, kDX1},
    {"Aborted", kAA, kDA},
    {"Cleared through", kAC, kDC},
};

}  // namespace quellstone::report
