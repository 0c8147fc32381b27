/*
 * Reduces a clock reading to its milliseconds since midnight UTC, from 0 to 86,399,999, which
 * Randomize takes as the seed.
 */
#include "lcg_random.h"

namespace quellstone {

std::uint32_t LcgRandom::millisecondsSinceMidnightUtc(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch());
  const auto sinceMidnight = sinceEpoch - floor<days>(sinceEpoch);
  return static_cast<std::uint32_t>(sinceMidnight.count());
}

}  // namespace quellstone
