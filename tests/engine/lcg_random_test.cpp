/*
 * Pins the generator down to exact numbers, so that a seeded series repeats anywhere. Hand-worked
 * draws fix the step of the seed and the scaling to a range, and the other tests build on these: a
 * die roll must equal a plain draw, and a jump must land where single steps do. The last test
 * covers the time of day in milliseconds.
 */
#include "lcg_random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace quellstone {
namespace {

struct Draw {
  std::uint32_t n;
  std::uint32_t seedAfter;
  std::uint32_t result;
};

struct SequenceCase {
  std::uint32_t seed;
  std::vector<Draw> draws;
};

// Worked out by hand from seed := seed * 134775813 + 1 and the upper half of seed * n.
const SequenceCase kSequences[] = {
    {0,
     {{10, 1, 0},
      {10, 134775814, 0},
      {10, 3698175007u, 8},
      {6, 870078620, 1},
      {10, 1172187917, 2}}},
    {123456789, {{10, 2335298922u, 5}, {1000, 1699992339, 395}, {1000, 1678830432, 390}}},
    {0xFFFFFFFFu, {{10, 4160191484u, 9}}},
};

// The draws of a case form a chain, each starting from the seed the last one left. From seed
// 3698175007, a draw below 10 gives 36981750070 / 2^32 = 8.6, cut to 8.
TEST(LcgRandom, ReproducesThePlatformSequence) {
  for (const SequenceCase& sequence : kSequences) {
    LcgRandom random(sequence.seed);
    for (const Draw& draw : sequence.draws) {
      EXPECT_EQ(random.Random(draw.n), draw.result) << "seed " << sequence.seed;
      EXPECT_EQ(random.seed(), draw.seedAfter);
    }
  }
}

TEST(LcgRandom, DieRollIsRandomAsInt) {
  LcgRandom a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const int die = a.DieRoll(10);
    ASSERT_EQ(static_cast<std::uint32_t>(die), b.Random(10));
    ASSERT_GE(die, 0);
    ASSERT_LE(die, 9);
  }
}

TEST(LcgRandom, JumpAheadEqualsSteppingOneByOne) {
  // The last count goes past 32 bits; it must act like 7 steps.
  for (const std::uint64_t steps : {0ull, 1ull, 2ull, 10ull, 80ull, 12345ull, (1ull << 32) + 7}) {
    LcgRandom stepped(987654321), jumped(987654321);
    jumped.advance(steps);
    // 2^32 steps bring every full-period generator back to its start.
    for (std::uint64_t i = 0; i < steps % (1ull << 32); ++i) stepped.Random(1);
    EXPECT_EQ(jumped.seed(), stepped.seed()) << steps << " steps";
  }
}

TEST(LcgRandom, RandomizeCountsMillisecondsSinceMidnightUtc) {
  using namespace std::chrono;
  const auto at = [](int day, int h, int m, int s, int ms) {
    return system_clock::time_point{days{day} + hours{h} + minutes{m} + seconds{s} +
                                    milliseconds{ms}};
  };
  EXPECT_EQ(LcgRandom::millisecondsSinceMidnightUtc(at(0, 0, 0, 0, 0)), 0u);
  // The day number drops out: 01:02:03.456 is 3,723,456 ms on any day.
  EXPECT_EQ(LcgRandom::millisecondsSinceMidnightUtc(at(20000, 1, 2, 3, 456)),
            ((1u * 60 + 2) * 60 + 3) * 1000 + 456);
  EXPECT_EQ(LcgRandom::millisecondsSinceMidnightUtc(at(20000, 23, 59, 59, 999)), 86'399'999u);
}

}  // namespace
}  // namespace quellstone
