/*
 * Plays random series from a seed and joins their tallies or sums to the exact odds. A whole
 * series builds its generator and state afresh and runs them in one call; SlicedSeries keeps both
 * as members, so each slice goes on where the last one stopped. Both ways end in airResultOf or
 * bombResultOf, which rebuild a setup holding the settings and the seed played.
 */
#include "play.h"

#include <algorithm>

namespace quellstone::report {
namespace {

AirSeriesResult playOneAirSeries(const AirCombatSettings& settings, std::uint32_t seed,
                                 bool exact) {
  AirCombatState state;
  state.settings = settings;
  LcgRandom random(seed);
  RunTestSeries(state, random);
  return airResultOf(settings, seed, state.tallies, exact);
}

}  // namespace

// The optional is tested, not its value, so a given seed of 0 counts as given.
std::uint32_t chooseSeed(const Setup& setup) {
  if (setup.seed) return *setup.seed;
  LcgRandom random;
  random.Randomize();
  return random.seed();
}

std::vector<AirSeriesResult> playAirCombat(const Setup& setup, std::uint32_t seed, bool sweep,
                                           bool exact) {
  if (!sweep) return {playOneAirSeries(setup.air, seed, exact)};
  std::vector<AirSeriesResult> results;
  // Both ends are played: CV -9 to 8 gives 18 results, in rising order. Each series changes only
  // its own copy of the settings.
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    AirCombatSettings settings = setup.air;
    settings.combatValue = cv;
    results.push_back(playOneAirSeries(settings, seed, exact));
  }
  return results;
}

AirSeriesResult airResultOf(const AirCombatSettings& settings, std::uint32_t seed,
                            const AirCombatTallies& tallies, bool exact) {
  Setup setup = defaultSetup(Command::air);
  setup.air = settings;
  setup.seed = seed;
  return {setup, tallies, exact ? std::optional(exactAirCombatOdds(settings)) : std::nullopt};
}

BombardmentState bombardmentStateOf(const BombardmentSettings& settings) {
  BombardmentState state;
  state.targets = settings.targets;
  state.Runs = settings.runs;
  return state;
}

BombSeriesResult playBombardment(const BombardmentSettings& settings, std::uint32_t seed) {
  BombardmentState state = bombardmentStateOf(settings);
  LcgRandom random(seed);
  RunBombardment(state, random, settings.allowFactoryDestruction);
  return bombResultOf(settings, state, seed);
}

BombSeriesResult bombResultOf(const BombardmentSettings& settings, const BombardmentState& played,
                              std::uint32_t seed) {
  BombSeriesResult result;
  result.setup = defaultSetup(Command::bomb);
  result.setup.bomb = settings;
  result.setup.seed = seed;
  // The figures are derived in the result's own copy, so the copy must come first; the played
  // state stays as it was.
  result.state = played;
  result.texts = DeriveBombardmentFigures(result.state, settings.includeRepairCost);
  result.exact = exactBombardmentOdds(settings.targets, settings.allowFactoryDestruction);
  return result;
}

SlicedSeries::SlicedSeries(const Setup& setup, std::uint32_t seed)
    : m_setup(setup),
      m_seed(seed),
      m_random(seed),
      m_air{setup.air, {}, {}},
      m_bomb(bombardmentStateOf(setup.bomb)) {}

std::int32_t SlicedSeries::advance(std::int32_t maxRuns) {
  // With 1000 runs and 900 done, a call for 300 plays 100; a negative count plays none. The runs
  // done never pass runs(), which keeps the upper bound from falling below the lower, as
  // std::clamp needs.
  const std::int32_t slice = std::clamp(maxRuns, 0, runs() - m_runsDone);
  if (m_setup.command == Command::air) {
    addTestRuns(m_air, m_random, slice);
  } else {
    addBombardmentRuns(m_bomb, m_random, slice, m_setup.bomb.allowFactoryDestruction);
  }
  m_runsDone += slice;
  return m_runsDone;
}

AirSeriesResult SlicedSeries::airResult() const {
  return airResultOf(m_air.settings, m_seed, m_air.tallies, true);
}

BombSeriesResult SlicedSeries::bombResult() const {
  return bombResultOf(m_setup.bomb, m_bomb, m_seed);
}

}  // namespace quellstone::report
