// Playing what a front end asks for: the seeded series, whole or a slice at a
// time, and their results with the exact odds beside the sampled figures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "air_combat.h"
#include "air_combat_odds.h"
#include "bombardment.h"
#include "bombardment_odds.h"
#include "lcg_random.h"
#include "sim_options.h"

namespace quellstone::report {

// The seed a series starts from: the one asked for, else the time of day, as
// a window seeds its generator when it is shown.
std::uint32_t chooseSeed(const SimOptions& options);

struct AirSeriesResult {
  AirCombatSettings settings;
  std::uint32_t seed = 0;
  AirCombatTallies tallies;
  std::optional<AirCombatOdds> exact;
};

// One series, or with the sweep one per CV from -9 to 8, each seeded with the
// same seed, so that every line can be played again on its own.
std::vector<AirSeriesResult> playAirCombat(const SimOptions& options, std::uint32_t seed);

struct BombSeriesResult {
  // What the series was played with. Whether the totals include the repair
  // cost is read from here alone: a window may change it after the series.
  BombardmentSettings settings;
  BombardmentState state;  // with its derived figures
  std::array<BombardmentLineTexts, kTargetRows + 1> texts;
  std::uint32_t seed = 0;
  // Always worked out: the margins of the sampled means need its spread.
  std::array<BombardmentLineOdds, kTargetRows + 1> exact;
};

BombSeriesResult playBombardment(const SimOptions& options, std::uint32_t seed);

// The result of a series played by whatever means, in slices or whole: its
// tallies or sums with the exact odds beside them.
AirSeriesResult airResultOf(const AirCombatSettings& settings, std::uint32_t seed,
                            const AirCombatTallies& tallies, bool exact);
// The state a bombardment series starts from: the setup's rows and runs, no sums.
BombardmentState bombardmentStateOf(const BombardmentSettings& setup);
BombSeriesResult bombResultOf(const BombardmentSettings& setup, const BombardmentState& played,
                              std::uint32_t seed);

// A series played a slice at a time, so that a front end can show progress and
// stop between slices: the slices continue one generator, so that however the
// series is sliced it ends with the figures of the whole series with its seed.
class SlicedSeries {
 public:
  // The series that the options ask for (their own seed and form aside).
  SlicedSeries(const SimOptions& options, std::uint32_t seed);

  // Plays up to maxRuns more runs; returns the runs done so far.
  std::int32_t advance(std::int32_t maxRuns);
  std::int32_t runsDone() const { return m_runsDone; }
  std::int32_t runs() const { return runsOf(m_options); }
  bool done() const { return m_runsDone == runs(); }

  // Once done, what quellstone-sim prints with --json --exact for the same
  // settings and seed, without its final line feed; empty before.
  std::string resultJson() const;
  // Once done, the JSON text of the result as a page lays it out (see
  // airView and bombView); "null" before.
  std::string resultView() const;

 private:
  SimOptions m_options;
  std::uint32_t m_seed;
  LcgRandom m_random;
  std::int32_t m_runsDone = 0;
  AirCombatState m_air;
  BombardmentState m_bomb;
};

}  // namespace quellstone::report
