// The real generator seen through the generic Dice interface: the engine then
// takes its plain, roll-by-roll path, which makes it the reference that the
// fast paths and the windows are compared with, draw for draw. It counts its
// dice, which the benchmarks use to time the bare generator at the same count.
#pragma once

#include <cstdint>

#include "lcg_random.h"

namespace quellstone::testing {

class PlainDice {
 public:
  explicit PlainDice(LcgRandom& random) : m_random(random) {}
  int DieRoll(int n) {
    ++m_drawn;
    return m_random.DieRoll(n);
  }
  std::uint64_t drawn() const { return m_drawn; }

 private:
  LcgRandom& m_random;
  std::uint64_t m_drawn = 0;
};

}  // namespace quellstone::testing
