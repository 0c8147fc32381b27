// The reports' shortest round-trip text of a double is std::to_chars's own,
// digit for digit and in its choice of plain or scientific layout, though it is
// made without it (WebAssembly's library has no floating-point to_chars).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "air_combat_odds.h"
#include "figure_texts.h"

namespace quellstone::report {
namespace {

// The shortest text of a double has at most 24 characters, as in -1.7976931348623157e+308, so 64
// are ample. std::to_chars writes no terminating zero, hence the string is built up to end.
std::string toCharsText(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

// Many values sit where the layout changes. The shorter text wins and a tie goes to the plain one:
// 1e-4 gives "1e-04", as "0.0001" is longer, but 0.001 stays plain because "1e-03" is just as
// long. The others include negative zero, the smallest subnormal and the largest double.
std::vector<double> chosenValues() {
  return {0.0,
          -0.0,
          1.0,
          0.1,
          0.5,
          1.0 / 3,
          2.0 / 3,
          1e-4,
          2e-4,
          1.5e-4,
          1e-5,
          1.2e-5,
          0.001,
          0.00012345,
          1e-300,
          5e-324,
          1e16,
          1e15,
          123456789.0,
          1e22,
          -0.25,
          1234567.125,
          100.0,
          0.07,
          1e-3 / 3,
          9.5e-5,
          0.9999999999999999,
          std::numeric_limits<double>::max()};
}

TEST(ShortestText, ChosenValuesAsToChars) {
  for (const double value : chosenValues()) {
    EXPECT_EQ(shortestText(value), toCharsText(value)) << value;
  }
}

TEST(ShortestText, EveryExactChanceAtEveryCombatValueAsToChars) {
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    // The six low bits run through all 64 combinations of the switches. hexControl follows flags %
    // 3, so each combination meets one of its three values, not all of them.
    for (int flags = 0; flags < 64; ++flags) {
      const AirCombatSettings settings{.combatValue = cv,
                                       .runs = 1,
                                       .bounceAllowed = flags & 1,
                                       .nightMission = (flags >> 1) & 1,
                                       .hexControl = flags % 3,
                                       .activeBomber = (flags >> 2) & 1,
                                       .inactiveBomber = (flags >> 3) & 1,
                                       .activeNightfighter = (flags >> 4) & 1,
                                       .inactiveNightfighter = (flags >> 5) & 1};
      const AirCombatOdds odds = exactAirCombatOdds(settings);
      for (int index = 0; index < kTallyCount; ++index) {
        const double p = odds.probability(static_cast<TallyIndex>(index));
        ASSERT_EQ(shortestText(p), toCharsText(p)) << "cv " << cv << " flags " << flags;
      }
    }
  }
}

// Random bit patterns cover every exponent; random shares cover the usual range.
TEST(ShortestText, RandomDoublesAsToChars) {
  // The fixed seed makes the bit patterns the same in each run, so the n in a failure message
  // leads back to the same pattern.
  std::mt19937_64 bits(20261215);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  for (int n = 0; n < 200'000; ++n) {
    const double pattern = std::bit_cast<double>(bits());
    // Patterns with all exponent bits set are infinities or NaNs, about one in 2048, and are left
    // out.
    if (std::isfinite(pattern)) {
      ASSERT_EQ(shortestText(pattern), toCharsText(pattern)) << n;
    }
    const double p = share(bits);
    ASSERT_EQ(shortestText(p), toCharsText(p)) << n;
  }
}

}  // namespace
}  // namespace quellstone::report
