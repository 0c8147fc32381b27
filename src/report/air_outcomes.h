// The air combat's outcomes as every report of it names them: the rows of the
// window's result grid and its two sides, each side with its key on the page;
// and the figures that what-if and versus tell of each side: its counters and
// its aircraft destroyed, the pilot killed or surviving.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "air_combat.h"
#include "flags.h"
#include "json.h"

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
  std::string_view destroyed;  // the name of its figure of the aircraft destroyed either way
};

inline constexpr std::array<AirSide, 2> kAirSides{{
    {kActiveSideNames, "active", &OutcomeRow::active, "AX"},
    {kInactiveSideNames, "inactive", &OutcomeRow::inactive, "DX"},
}};

// The first two rows together: how often the aircraft is shot down.
inline constexpr std::string_view kDestroyedLabel = "Destroyed - pilot killed or survives";

// A side's figure: one of its counters, or the sum of its two that destroy the aircraft.
struct AirFigure {
  std::string_view name;               // "AX2", ..., "AX"
  std::string_view label;              // the outcome's words
  std::array<TallyIndex, 2> counters;  // summed; the second kNoTally for a counter alone

  std::int32_t count(const AirCombatTallies& tallies) const;
};

// A side's figures in the order what-if and versus tell them: its counters by
// the rows of the result grid, then its aircraft destroyed.
std::vector<AirFigure> airFigures(const AirSide& side);
// Both sides' so, the active side's first.
std::vector<AirFigure> airFigures();

// [{"key": "active", "caption": "Active side's aircraft"}, {"key": "inactive", ...}]
Json airSidesJson();

// What a side's counters' names stand for, where a table names its columns by
// them: "Active side: AX2 Destroyed - pilot killed, AX1 ..., AC Cleared through".
std::string outcomeKey(const AirSide& side);

}  // namespace quellstone::report
