// The air combat's outcomes as every report of it names them: the rows of the
// window's result grid and its two sides, each side with its key on the page.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "air_combat.h"
#include "flags.h"
#include "settings_text.h"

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
// The combat value, where a table or chart has one per line or point.
inline constexpr std::string_view kCvTitle = "CV";

struct AirSide {
  SideNames names;
  std::string_view key;  // in the page's views
  TallyIndex OutcomeRow::*counter;
};

inline constexpr std::array<AirSide, 2> kAirSides{{
    {kActiveSideNames, "active", &OutcomeRow::active},
    {kInactiveSideNames, "inactive", &OutcomeRow::inactive},
}};

// [{"key": "active", "caption": "Active side's aircraft"}, {"key": "inactive", ...}]
Json airSidesJson();

// What a side's counters' names stand for, where a table names its columns by
// them: "Active side: AX2 Destroyed - pilot killed, AX1 ..., AC Cleared through".
std::string outcomeKey(const AirSide& side);

}  // namespace quellstone::report
