// A series played a slice at a time, so that a front end can show progress and
// stop between slices: the slices continue one generator, so that however the
// series is sliced it ends with the figures of the whole series with its seed.
#pragma once

#include <cstdint>
#include <string>

#include "air_combat.h"
#include "bombardment.h"
#include "lcg_random.h"
#include "report_common.h"
#include "sim_options.h"

namespace quellstone::report {

class SlicedSeries {
 public:
  // The series that the options ask for (their own seed and form aside).
  SlicedSeries(const SimOptions& options, std::uint32_t seed);

  // Plays up to maxRuns more runs; returns the runs done so far.
  std::int32_t advance(std::int32_t maxRuns);
  std::int32_t runsDone() const { return m_runsDone; }
  std::int32_t runs() const;
  bool done() const { return m_runsDone == runs(); }

  // Once done, what quellstone-sim prints with --json --exact for the same
  // settings and seed, without its final line feed; empty before.
  std::string resultJson() const;
  // Once done, the result as a page lays it out (see result_view.h); null before.
  Json resultView() const;

 private:
  SimOptions m_options;
  std::uint32_t m_seed;
  LcgRandom m_random;
  std::int32_t m_runsDone = 0;
  AirCombatState m_air;
  BombardmentState m_bomb;
};

}  // namespace quellstone::report
