// One run of an air combat series played again from its first die, with
// every roll recorded as the rules play it; and where in a series that run
// begins: by its number, or as the first run that added one to a counter.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "air_combat.h"
#include "lcg_random.h"
#include "run_start.h"

namespace quellstone {

struct AirRoundTrace;

struct AirRollTrace {
  bool atActive = false;  // the target; the other aircraft fires
  int firstDie = 0;       // 1 .. 10, in the order drawn
  int secondDie = 0;
  int column = 0;     // as given to the table, before grouping
  int ownColumn = 0;  // the firer's combat value minus its target's, before a bounce round's move
  AirCombatResult code = AirCombatResult::none;
  std::optional<AirCombatResult> shifted;  // where the night mission shifts the roll
  TallyIndex counts = kNoTally;            // the counter it added one to
  BounceStart bounceStart = BounceStart::notCalledFor;
  std::vector<AirRoundTrace> bounce;  // the bounce round it started, if any: one at most
};

struct AirRoundTrace {
  std::vector<AirRollTrace> rolls;
  // The round's roll at the inactive aircraft was not made: its bounce round
  // had affected that aircraft.
  bool rollAtInactiveNotMade = false;
};

struct AirRunTrace {
  std::uint32_t seed = 0;             // the generator's when the run began
  bool bombersFoughtNoRound = false;  // two bombers: no round, no die
  std::vector<AirRoundTrace> rounds;
  std::vector<TallyIndex> cleared;  // AC, DC: added when the run ended, in that order
  TallyIndex activeOutcome = kNoTally;
  TallyIndex inactiveOutcome = kNoTally;
};

namespace detail {

// Builds the rounds of a run as the rules tell them: a round that begins
// while another is under way is the bounce round of that round's last roll.
class TraceRecorder {
 public:
  static constexpr bool kObserves = true;

  explicit TraceRecorder(AirRunTrace& trace) : m_trace(trace) {}

  void bombersFightNoRound() { m_trace.bombersFoughtNoRound = true; }
  void roundBegins();
  void rolled(const ObservedRoll& roll);
  void rollAtInactiveNotMade() { m_open.back()->rollAtInactiveNotMade = true; }
  void roundEnds() { m_open.pop_back(); }
  void clearedThrough(TallyIndex counter) { m_trace.cleared.push_back(counter); }

 private:
  AirRunTrace& m_trace;
  // The rounds under way, the innermost last. A round's rolls grow only while
  // no round inside it is open, so these pointers stay valid.
  std::vector<AirRoundTrace*> m_open;
};

// Each side's outcome: its counter that the run changed.
void recordOutcomes(const AirCombatState& state, AirRunTrace& trace);

}  // namespace detail

// The run that the dice play next, by the rules: the very code that plays a
// series, watched.
template <Dice D>
AirRunTrace traceAirRunOn(const AirCombatSettings& settings, D& dice) {
  AirRunTrace trace;
  AirCombatState state{settings, {}, {}};
  detail::TraceRecorder recorder(trace);
  addTestRunObserved(state, dice, recorder);
  detail::recordOutcomes(state, trace);
  return trace;
}

// The run that begins with the generator at `seed`.
AirRunTrace traceAirRun(const AirCombatSettings& settings, std::uint32_t seed);

// What a search for the first run that added one to a counter found, and how
// many runs it played: whole slices, so that the run found may lie before the end.
struct FirstRunSearch {
  std::optional<RunStart> first;
  std::int32_t played = 0;
};

// Plays runs as addTestRuns does, at most `runs`, until one adds one to the
// counter. Playing the rest afterwards gives the whole series' tallies and seed.
FirstRunSearch addTestRunsUntil(AirCombatState& state, LcgRandom& random, std::int32_t runs,
                                TallyIndex counter);

}  // namespace quellstone
