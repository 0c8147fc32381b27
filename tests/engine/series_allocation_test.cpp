// A series, and the exact distribution of a run, allocate nothing: this binary
// replaces the global operator new and counts every allocation, so it holds
// these tests alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

#include "air_combat.h"
#include "best_split_search.h"
#include "bombardment.h"
#include "bombardment_distribution.h"
#include "bombardment_fast.h"
#include "bombardment_kernels.h"
#include "scripted_dice.h"

namespace {

// Atomic, so allocations on other threads are counted as well. It is initialised at compile time
// and is thus ready for allocations made before main, such as those of the test registration.
std::atomic<long> g_allocations{0};

#ifdef _WIN32
// Windows' C library has no aligned_alloc, and its aligned blocks need a free of
// their own: every block comes from the aligned pair, at least as aligned as malloc's.
void* allocate(std::size_t size, std::size_t alignment) {
  // A request for 0 bytes is raised to 1, because operator new has to return a usable, non-null
  // pointer even then.
  return _aligned_malloc(size == 0 ? 1 : size, std::max(alignment, alignof(std::max_align_t)));
}
void release(void* memory) { _aligned_free(memory); }
#else
void* allocate(std::size_t size, std::size_t alignment) {
  // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
  // alignment 16 become 35 / 16 * 16 = 32. With alignment 1 the size stays as it is.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return alignment <= alignof(std::max_align_t) ? std::malloc(rounded == 0 ? 1 : rounded)
                                                : std::aligned_alloc(alignment, rounded);
}
// Blocks from malloc and from aligned_alloc both go back through free, so the alignment need not
// be known here.
void release(void* memory) { std::free(memory); }
#endif

// Counts before allocating, so a request that fails is counted too.
void* countedAllocation(std::size_t size, std::size_t alignment) {
  ++g_allocations;
  return allocate(size, alignment);
}

// The throwing forms of operator new must not return null, so a failure becomes bad_alloc here;
// the nothrow forms call countedAllocation and pass the null on.
void* countedOrThrow(std::size_t size, std::size_t alignment) {
  if (void* memory = countedAllocation(size, alignment)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every form of the global allocation functions, so that none bypasses the count.
void* operator new(std::size_t size) { return countedOrThrow(size, 1); }
void* operator new[](std::size_t size) { return countedOrThrow(size, 1); }
void* operator new(std::size_t size, std::align_val_t al) {
  return countedOrThrow(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al) {
  return countedOrThrow(size, static_cast<std::size_t>(al));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return countedAllocation(size, 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return countedAllocation(size, 1);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return countedAllocation(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return countedAllocation(size, static_cast<std::size_t>(al));
}
// Each form of delete ends in the same release, since each form of new takes its block from
// allocate. Size and alignment are not needed, and releases are not counted.
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  release(memory);
}

namespace quellstone {
namespace {

using testing::kNativeKernels;
using testing::PlainDice;

// The allocations made while `action` runs.
template <class Action>
long allocationsDuring(Action action) {
  // Takes a difference, so what the test framework allocated earlier does not matter.
  const long before = g_allocations;
  action();
  return g_allocations - before;
}

// Without this, a zero count could mean that the replacement is not in use.
TEST(SeriesAllocation, TheCounterSeesAnAllocation) {
  // A compiler may drop a new whose result is not needed. Storing the pointer in a volatile
  // variable keeps the allocation; being static, it can be used in the lambda without a capture.
  static int* volatile escaped = nullptr;
  EXPECT_EQ(allocationsDuring([] { escaped = new int(1); }), 1);
  delete escaped;
}

AirCombatSettings twoFightersAtCvZero() {
  AirCombatSettings settings = kAirCombatDefaults;
  settings.activeBomber = 0;
  settings.combatValue = 0;
  return settings;
}

TEST(SeriesAllocation, AirCombatSeriesAllocatesNothing) {
  AirCombatSettings nightBounce = twoFightersAtCvZero();
  nightBounce.nightMission = 1;
  nightBounce.inactiveNightfighter = 1;
  for (AirCombatSettings settings : {kAirCombatDefaults, twoFightersAtCvZero(), nightBounce}) {
    settings.runs = 100'000;
    AirCombatState state{settings, {}, {}};
    LcgRandom random(12345);
    EXPECT_EQ(allocationsDuring([&] { RunTestSeries(state, random); }), 0) << "fast path";
    // Shows that the series really ran, since one that did nothing would allocate nothing either.
    EXPECT_EQ(state.tallies.activeSum(), settings.runs);

    // Wrapping the generator in another type selects the general path of RunTestSeries instead of
    // the one for LcgRandom.
    PlainDice dice(random);
    EXPECT_EQ(allocationsDuring([&] { RunTestSeries(state, dice); }), 0) << "plain path";
    // The state is used a second time, and the sum is still one series' worth of runs:
    // RunTestSeries starts from cleared tallies rather than adding to the old ones.
    EXPECT_EQ(state.tallies.activeSum(), settings.runs);
  }
}

TEST(SeriesAllocation, BombardmentSeriesAllocatesNothing) {
  BombardmentState state;
  setDefaultTargets(state);
  state.Runs = 100'000;
  LcgRandom random(12345);
  EXPECT_EQ(allocationsDuring([&] { RunBombardment(state, random, true); }), 0) << "fast path";
  EXPECT_GT(state.BPdestr[1], 0);
  for (const auto& [kernel, name] : kNativeKernels) {
    // Kernels that this machine cannot run are passed over.
    if (!bombardmentKernelAvailable(kernel)) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(allocationsDuring([&] { runBombardmentWith(kernel, state, random, true); }), 0);
  }

  PlainDice dice(random);
  EXPECT_EQ(allocationsDuring([&] { RunBombardment(state, dice, true); }), 0) << "plain path";
  EXPECT_GT(state.BPdestr[1], 0);
}

TEST(SeriesAllocation, TheExactDistributionAllocatesNothing) {
  // Declared outside the lambda so that the results can be checked afterwards, which shows that
  // the distributions were really worked out.
  int percentiles = 0;
  EXPECT_EQ(
      allocationsDuring([&] {
        const RunDistribution run = RunDistribution::ofRun(kBombardmentDefaults.targets, true);
        const RunDistribution row = RunDistribution::ofRow(kBombardmentDefaults.targets[7], true);
        percentiles =
            run.total().percentile(kMedian) + row.points().percentile(kNinetiethPercentile);
      }),
      0);
  EXPECT_GT(percentiles, 0);
}

// Its tables are set up before it starts; from its first report of progress
// to its last, through most of its branches, nothing is allocated.
TEST(SeriesAllocation, TheSearchForTheBestSplitsAllocatesNothingOnceSetUp) {
  BombardmentSettings settings = kBombardmentDefaults;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    // Varies the rows so that the search has real choices: even indexes are intercepted, and
    // factories go 1, 2, 3, 4, 5 and then start again at 1.
    settings.targets[row] = {.SF = 14,
                             .Intercepted = row % 2 == 0 ? 1 : 0,
                             .Fac = static_cast<std::int32_t>(1 + row % 5)};
  }
  // The empty aim compares splits by their mean, the other by the chance of a total of at least
  // 25.
  for (const SplitAim& aim : {SplitAim{}, SplitAim{25, SplitFigure::total}}) {
    long first = -1;
    long last = -1;
    int reports = 0;
    // The callback only reads the counter into locals. It must not allocate itself, or its own
    // allocations would be counted as the search's.
    findBestSplits(settings, aim, [&](double) {
      if (first < 0) first = g_allocations;
      last = g_allocations;
      ++reports;
    });
    // Without reports first and last would both stay -1 and their difference would be 0, so the
    // next check means something only if several reports came in.
    EXPECT_GT(reports, 2);
    EXPECT_EQ(last - first, 0) << (aim.atLeast ? "by a chance" : "by the mean");
  }
}

}  // namespace
}  // namespace quellstone
