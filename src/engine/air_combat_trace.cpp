/*
 * Fills a run's trace from the calls made while the run is played, and finds the first run that
 * changes a given counter. Rounds under way form a stack, so each roll lands in the innermost one.
 * The search replays the slice that changed the counter on a state and generator of its own, so
 * the caller's advance only once. The seed it finds can be given to traceAirRun.
 */
#include "air_combat_trace.h"

#include <algorithm>

namespace quellstone {
namespace {

// The first runs are played in small slices: most counters come up early.
constexpr std::int32_t kFirstSearchSlice = 64;
constexpr std::int32_t kLargestSearchSlice = 1 << 16;

}  // namespace

namespace detail {

void TraceRecorder::roundBegins() {
  // A bounce round hangs on the last roll, so that roll must be recorded before the round begins.
  std::vector<AirRoundTrace>& into =
      m_open.empty() ? m_trace.rounds : m_open.back()->rolls.back().bounce;
  into.emplace_back();
  m_open.push_back(&into.back());
}

void TraceRecorder::rolled(const ObservedRoll& roll) {
  AirRollTrace& trace = m_open.back()->rolls.emplace_back();
  trace.atActive = roll.atActive;
  trace.firstDie = roll.roll.firstDie;
  trace.secondDie = roll.roll.secondDie;
  trace.column = roll.column;
  trace.ownColumn = roll.ownColumn;
  trace.code = roll.roll.code;
  if (roll.effect.shifted) trace.shifted = roll.effect.code;
  trace.counts = roll.effect.counter;
  trace.bounceStart = roll.bounce;
}

void recordOutcomes(const AirCombatState& state, AirRunTrace& trace) {
  trace.activeOutcome = changedCounter(state, kActiveSide);
  trace.inactiveOutcome = changedCounter(state, kInactiveSide);
}

}  // namespace detail

AirRunTrace traceAirRun(const AirCombatSettings& settings, std::uint32_t seed) {
  LcgRandom random(seed);
  AirRunTrace trace = traceAirRunOn(settings, random);
  trace.seed = seed;
  return trace;
}

FirstRunSearch addTestRunsUntil(AirCombatState& state, LcgRandom& random, std::int32_t runs,
                                TallyIndex counter) {
  FirstRunSearch search;
  // Slices on the fast path until one adds to the counter; that slice is then
  // walked again run by run from its seed.
  for (std::int32_t slice = kFirstSearchSlice; search.played < runs && !search.first;
       slice = std::min(2 * slice, kLargestSearchSlice)) {
    const std::int32_t size = std::min(slice, runs - search.played);
    // Taken before the slice moves the generator on, as the replay starts here.
    const std::uint32_t sliceSeed = random.seed();
    const std::int32_t before = tally(state.tallies, counter);
    addTestRuns(state, random, size);
    if (tally(state.tallies, counter) != before) {
      AirCombatState again{state.settings, {}, {}};
      LcgRandom replay(sliceSeed);
      // Needs no upper limit: the same dice must change the counter again within the slice.
      for (std::int32_t run = 1; !search.first; ++run) {
        const std::uint32_t runSeed = replay.seed();
        addTestRun(again, replay);
        if (tally(again.tallies, counter) != 0)
          search.first = RunStart{search.played + run, runSeed};
      }
    }
    search.played += size;
  }
  return search;
}

}  // namespace quellstone
