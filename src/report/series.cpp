/*
 * Plays series from a seed and pairs the sampled figures with exact odds. A whole series gets a
 * new state and a new generator, runs to its end and passes through airResultOf or bombResultOf.
 * SlicedSeries keeps its state and generator from one advance to the next, and builds its result
 * with the same two functions when asked after the last run. Until then its result methods give an
 * empty text or "null".
 */
#include "series.h"

#include <algorithm>

#include "air_output.h"
#include "bomb_output.h"
#include "text_out.h"

namespace quellstone::report {
namespace {

// Nothing is carried from one call to the next: in a sweep, the series for CV 3 starts from the
// same generator state as the one for CV -9.
AirSeriesResult playOneAirSeries(const AirCombatSettings& settings, std::uint32_t seed,
                                 bool exact) {
  AirCombatState state;
  state.settings = settings;
  LcgRandom random(seed);
  RunTestSeries(state, random);
  return airResultOf(settings, seed, state.tallies, exact);
}

SimOptions asJsonWithExactOdds(SimOptions options, std::uint32_t seed) {
  options.seed = seed;
  options.format = OutputFormat::json;
  options.exact = true;
  // A sliced series has one CV, so a sweep that was asked for is turned off and the CV in the
  // settings is played.
  options.sweepCombatValue = false;
  return options;
}

}  // namespace

std::uint32_t chooseSeed(const SimOptions& options) {
  if (options.seed) return *options.seed;
  LcgRandom random;
  random.Randomize();
  return random.seed();
}

std::vector<AirSeriesResult> playAirCombat(const SimOptions& options, std::uint32_t seed) {
  if (!options.sweepCombatValue) return {playOneAirSeries(options.air, seed, options.exact)};
  std::vector<AirSeriesResult> results;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    AirCombatSettings settings = options.air;
    settings.combatValue = cv;
    results.push_back(playOneAirSeries(settings, seed, options.exact));
  }
  return results;
}

AirSeriesResult airResultOf(const AirCombatSettings& settings, std::uint32_t seed,
                            const AirCombatTallies& tallies, bool exact) {
  return {settings, seed, tallies,
          exact ? std::optional(exactAirCombatOdds(settings)) : std::nullopt};
}

BombardmentState bombardmentStateOf(const BombardmentSettings& setup) {
  BombardmentState state;
  state.targets = setup.targets;
  state.Runs = setup.runs;
  return state;
}

BombSeriesResult playBombardment(const SimOptions& options, std::uint32_t seed) {
  BombardmentState state = bombardmentStateOf(options.bomb);
  LcgRandom random(seed);
  RunBombardment(state, random, options.bomb.allowFactoryDestruction);
  return bombResultOf(options.bomb, state, seed);
}

BombSeriesResult bombResultOf(const BombardmentSettings& setup, const BombardmentState& played,
                              std::uint32_t seed) {
  BombSeriesResult result;
  result.settings = setup;
  result.state = played;
  // The figures are derived in the result's own copy of the state, so this must follow the
  // assignment of the state; played is left as it was.
  result.texts = DeriveBombardmentFigures(result.state, setup.includeRepairCost);
  result.seed = seed;
  result.exact = exactBombardmentOdds(setup.targets, setup.allowFactoryDestruction);
  return result;
}

// The generator is seeded here once; seeding it again in advance would repeat the first slice's
// draws.
SlicedSeries::SlicedSeries(const SimOptions& options, std::uint32_t seed)
    : m_options(asJsonWithExactOdds(options, seed)),
      m_seed(seed),
      m_random(seed),
      m_air{options.air, {}, {}},
      m_bomb(bombardmentStateOf(options.bomb)) {}

std::int32_t SlicedSeries::advance(std::int32_t maxRuns) {
  // With 1000 runs asked for and 900 done, a maxRuns of 300 plays 100; a negative one plays none.
  // The cap keeps m_runsDone from passing runs(), which done() tests for equality.
  const std::int32_t slice = std::clamp(maxRuns, 0, runs() - m_runsDone);
  if (m_options.command == Command::air) {
    addTestRuns(m_air, m_random, slice);
  } else {
    addBombardmentRuns(m_bomb, m_random, slice, m_options.bomb.allowFactoryDestruction);
  }
  m_runsDone += slice;
  return m_runsDone;
}

std::string SlicedSeries::resultJson() const {
  if (!done()) return {};
  TextOut out;
  if (m_options.command == Command::air) {
    printAirCombat(out, m_options, {airResultOf(m_air.settings, m_seed, m_air.tallies, true)});
  } else {
    printBombardment(out, m_options, bombResultOf(m_options.bomb, m_bomb, m_seed));
  }
  std::string json = out.str();
  if (json.ends_with('\n')) json.pop_back();
  return json;
}

std::string SlicedSeries::resultView() const {
  if (!done()) return Json(nullptr).dump();
  if (m_options.command == Command::air) {
    return airView(airResultOf(m_air.settings, m_seed, m_air.tallies, true)).dump();
  }
  return bombView(bombResultOf(m_options.bomb, m_bomb, m_seed)).dump();
}

}  // namespace quellstone::report
