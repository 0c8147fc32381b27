// Playing the seeded series that a setup asks for, whole or a slice at a
// time, and their results with the exact odds beside the sampled figures.
// What is told of a result is left to the answers that read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "air_combat.h"
#include "air_combat_odds.h"
#include "bombardment.h"
#include "bombardment_odds.h"
#include "lcg_random.h"
#include "setup.h"

namespace quellstone::report {

// The seed a series starts from: the setup's, else the time of day, as a
// window seeds its generator when it is shown.
std::uint32_t chooseSeed(const Setup& setup);

struct AirSeriesResult {
  Setup setup;  // the settings it was played with, its own CV under a sweep, and its seed
  AirCombatTallies tallies;
  std::optional<AirCombatOdds> exact;

  const AirCombatSettings& settings() const { return setup.air; }
  std::uint32_t seed() const { return setup.seed.value_or(0); }
};

// One series, or with the sweep one per CV from -9 to 8, each seeded with the
// same seed, so that every line can be played again on its own.
std::vector<AirSeriesResult> playAirCombat(const Setup& setup, std::uint32_t seed, bool sweep,
                                           bool exact);

struct BombSeriesResult {
  // What the series was played with. Whether the totals include the repair
  // cost is read from here alone: a window may change it after the series.
  Setup setup;
  BombardmentState state;  // with its derived figures
  std::array<BombardmentLineTexts, kTargetRows + 1> texts;
  // Always worked out: the margins of the sampled means need its spread.
  std::array<BombardmentLineOdds, kTargetRows + 1> exact;

  const BombardmentSettings& settings() const { return setup.bomb; }
  std::uint32_t seed() const { return setup.seed.value_or(0); }
};

BombSeriesResult playBombardment(const BombardmentSettings& settings, std::uint32_t seed);

// The result of a series played by whatever means, in slices or whole: its
// tallies or sums with the exact odds beside them.
AirSeriesResult airResultOf(const AirCombatSettings& settings, std::uint32_t seed,
                            const AirCombatTallies& tallies, bool exact);
// The state a bombardment series starts from: the setup's rows and runs, no sums.
BombardmentState bombardmentStateOf(const BombardmentSettings& settings);
BombSeriesResult bombResultOf(const BombardmentSettings& settings, const BombardmentState& played,
                              std::uint32_t seed);

// A series played a slice at a time, so that a front end can show progress and
// stop between slices: the slices continue one generator, so that however the
// series is sliced it ends with the figures of the whole series with its seed.
class SlicedSeries {
 public:
  // The series of the setup (its own seed aside).
  SlicedSeries(const Setup& setup, std::uint32_t seed);

  // Plays up to maxRuns more runs; returns the runs done so far.
  std::int32_t advance(std::int32_t maxRuns);
  std::int32_t runsDone() const { return m_runsDone; }
  std::int32_t runs() const { return runsOf(m_setup); }
  bool done() const { return m_runsDone == runs(); }
  Command command() const { return m_setup.command; }

  // Once done, the result with its exact odds; the tool's own only.
  AirSeriesResult airResult() const;
  BombSeriesResult bombResult() const;

 private:
  Setup m_setup;
  std::uint32_t m_seed;
  LcgRandom m_random;
  std::int32_t m_runsDone = 0;
  AirCombatState m_air;
  BombardmentState m_bomb;
};

}  // namespace quellstone::report
