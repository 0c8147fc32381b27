#include "air_combat_chart.h"

namespace quellstone {
namespace {

using detail::AirCombatSide;
using detail::kActiveSide;
using detail::kInactiveSide;

enum class Round : std::uint8_t { Own, BounceFromActiveRoll, BounceFromInactiveRoll };

struct PointInfo {
  Round round;
  bool atActive;       // the roll's target
  bool activeChanged;  // what the round has done to the active side before this roll
};

constexpr std::array<PointInfo, kRollPoints> kPoints{{
    {Round::Own, true, false},
    {Round::BounceFromActiveRoll, true, false},
    {Round::BounceFromActiveRoll, false, false},
    {Round::BounceFromActiveRoll, false, true},
    {Round::Own, false, false},
    {Round::Own, false, true},
    {Round::BounceFromInactiveRoll, true, false},
    {Round::BounceFromInactiveRoll, false, false},
    {Round::BounceFromInactiveRoll, false, true},
}};

// A bounce round plays with shift +1 when the roll at the active aircraft
// started it and -1 when the roll at the inactive one did.
int columnOf(const PointInfo& point, int cv) {
  const int shift = point.round == Round::Own                    ? 0
                    : point.round == Round::BounceFromActiveRoll ? 1
                                                                 : -1;
  // Not symmetric in shift: see columnAtActive.
  return point.atActive ? detail::columnAtActive(cv, shift) : detail::columnAtInactive(cv, shift);
}

RollPoint pointOf(Round round, bool atActive, bool activeChanged) {
  for (int i = 0; i < kRollPoints; ++i) {
    const PointInfo& p = kPoints[static_cast<std::size_t>(i)];
    if (p.round == round && p.atActive == atActive && p.activeChanged == activeChanged) {
      return static_cast<RollPoint>(i);
    }
  }
  return RollPoint::RoundAtActive;  // unreachable: every continuation is a listed point
}

// The end of a round: a side the round left alone clears through once the other was hit.
AirCombatChartStep endOfRound(TallyIndex counter, bool activeChanged, bool inactiveChanged) {
  AirCombatChartStep step{
      RollPoint::RoundAtActive, {counter, kNoTally}, activeChanged || inactiveChanged};
  if (activeChanged && !inactiveChanged) step.counters[1] = kDC;
  if (inactiveChanged && !activeChanged) step.counters[1] = kAC;
  return step;
}

// The step after a roll that added to `counter` (or to none) and, where a
// bounce round may start, called for one.
AirCombatChartStep stepAfter(const PointInfo& point, TallyIndex counter, bool startsBounce) {
  const bool hit = counter != kNoTally;
  const auto continueWith = [&](Round round, bool atActive, bool activeChanged) {
    return AirCombatChartStep{pointOf(round, atActive, activeChanged), {counter, kNoTally}, false};
  };
  if (point.atActive) {
    if (startsBounce) return continueWith(Round::BounceFromActiveRoll, true, false);
    // Within a bounce round the inactive aircraft fires back; in the round's own
    // roll the active aircraft is next to fire.
    return continueWith(point.round, false, hit);
  }
  switch (point.round) {
    case Round::Own:
      if (startsBounce) return continueWith(Round::BounceFromInactiveRoll, true, false);
      return endOfRound(counter, point.activeChanged, hit);
    case Round::BounceFromActiveRoll:
      // A bounce round that hit the inactive aircraft takes its turn to fire at it.
      if (hit) return endOfRound(counter, point.activeChanged, true);
      return continueWith(Round::Own, false, point.activeChanged);
    case Round::BounceFromInactiveRoll: return endOfRound(counter, point.activeChanged, hit);
  }
  return {};
}

}  // namespace

AirCombatChart buildAirCombatChart(const AirCombatSettings& settings) {
  AirCombatChart chart;
  for (int p = 0; p < kRollPoints; ++p) {
    const PointInfo& point = kPoints[static_cast<std::size_t>(p)];
    const int column = columnOf(point, settings.combatValue);
    chart.columns[static_cast<std::size_t>(p)] = column;
    const AirCombatSide& target = point.atActive ? kActiveSide : kInactiveSide;
    const AirCombatSide& firer = point.atActive ? kInactiveSide : kActiveSide;
    // Bounce rounds start only from a round's own rolls, before anything changed.
    const bool bounceMayStart =
        settings.bounceAllowed == 1 && point.round == Round::Own && !point.activeChanged;
    for (int total = kLowestDiceTotal; total < kLowestDiceTotal + kDiceTotals; ++total) {
      const detail::RollEffect effect =
          detail::rollEffect(settings, firer, target, airCombatCell(total, column));
      chart.steps[static_cast<std::size_t>(p)][static_cast<std::size_t>(total - kLowestDiceTotal)] =
          stepAfter(point, effect.counter, bounceMayStart && effect.callsForBounce);
    }
  }
  return chart;
}

}  // namespace quellstone
