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
// started it and -1 when the roll at the inactive one did; the roll at the
// active aircraft moves by -shift, except that +1 leaves it where it was.
int columnOf(const PointInfo& point, int cv) {
  const int shift = point.round == Round::Own                    ? 0
                    : point.round == Round::BounceFromActiveRoll ? 1
                                                                 : -1;
  if (point.atActive) return shift == 1 ? -cv : -cv - shift;
  return cv + shift;
}

TallyIndex indexOf(std::int32_t AirCombatTallies::*field) {
  for (int i = 0; i < kTallyCount; ++i) {
    if (detail::kTallyFields[static_cast<std::size_t>(i)] == field)
      return static_cast<TallyIndex>(i);
  }
  return kNoTally;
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

// What one roll does: the counter it adds to, or a bounce round it calls for.
struct RollEffect {
  TallyIndex counter = kNoTally;
  bool startsBounce = false;
};

RollEffect rollEffect(const AirCombatSettings& settings, const AirCombatSide& firer,
                      const AirCombatSide& target, AirCombatResult code, bool bounceMayStart) {
  if (settings.nightMission == 1 && settings.*firer.nightfighter == 0) code = NightShift(code);
  if (const auto counter = detail::outcomeCounter(code, target, settings.hexControl)) {
    return {indexOf(counter), false};
  }
  const bool clears = code == AirCombatResult::ac || code == AirCombatResult::dc;
  if (settings.*target.bomber != 0)
    return {clears ? indexOf(target.clearedThrough) : kNoTally, false};
  return {kNoTally, bounceMayStart && detail::callsForBounce(code, settings.*firer.bomber != 0)};
}

// The end of a round: a side the round left alone clears through once the other was hit.
AirCombatChartStep endOfRound(TallyIndex counter, bool activeChanged, bool inactiveChanged) {
  AirCombatChartStep step{
      RollPoint::RoundAtActive, {counter, kNoTally}, activeChanged || inactiveChanged};
  if (activeChanged && !inactiveChanged) step.counters[1] = kDC;
  if (inactiveChanged && !activeChanged) step.counters[1] = kAC;
  return step;
}

AirCombatChartStep stepAfter(const PointInfo& point, const RollEffect& effect) {
  const bool hit = effect.counter != kNoTally;
  const auto continueWith = [&](Round round, bool atActive, bool activeChanged) {
    return AirCombatChartStep{
        pointOf(round, atActive, activeChanged), {effect.counter, kNoTally}, false};
  };
  if (point.atActive) {
    if (effect.startsBounce) return continueWith(Round::BounceFromActiveRoll, true, false);
    // Within a bounce round the inactive aircraft fires back; in the round's own
    // roll the active aircraft is next to fire.
    return continueWith(point.round, false, hit);
  }
  switch (point.round) {
    case Round::Own:
      if (effect.startsBounce) return continueWith(Round::BounceFromInactiveRoll, true, false);
      return endOfRound(effect.counter, point.activeChanged, hit);
    case Round::BounceFromActiveRoll:
      // A bounce round that hit the inactive aircraft takes its turn to fire at it.
      if (hit) return endOfRound(effect.counter, point.activeChanged, true);
      return continueWith(Round::Own, false, point.activeChanged);
    case Round::BounceFromInactiveRoll: return endOfRound(effect.counter, point.activeChanged, hit);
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
      const RollEffect effect =
          rollEffect(settings, firer, target, airCombatCell(total, column), bounceMayStart);
      chart.steps[static_cast<std::size_t>(p)][static_cast<std::size_t>(total - kLowestDiceTotal)] =
          stepAfter(point, effect);
    }
  }
  return chart;
}

}  // namespace quellstone
