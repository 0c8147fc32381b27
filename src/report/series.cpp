#include "series.h"

#include <cmath>

#include "lcg_random.h"

namespace quellstone::report {
namespace {

constexpr double kZ95 = 1.96;  // two-sided 95 % quantile of the normal distribution

AirSeriesResult playOneAirSeries(const AirCombatSettings& settings, std::uint32_t seed,
                                 bool exact) {
  AirCombatState state;
  state.settings = settings;
  LcgRandom random(seed);
  RunTestSeries(state, random);
  return airResultOf(settings, seed, state.tallies, exact);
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
  result.state = played;
  result.texts = DeriveBombardmentFigures(result.state, setup.includeRepairCost);
  result.seed = seed;
  result.includeRepairCost = setup.includeRepairCost;
  result.exact = exactBombardmentOdds(setup.targets, setup.allowFactoryDestruction);
  return result;
}

double shareMargin(std::int32_t count, std::int32_t runs) {
  if (runs <= 0) return 0.0;
  const double share = static_cast<double>(count) / runs;
  return kZ95 * std::sqrt(share * (1.0 - share) / runs);
}

double meanMargin(double standardDeviation, std::int32_t runs) {
  if (runs <= 0) return 0.0;
  return kZ95 * standardDeviation / std::sqrt(static_cast<double>(runs));
}

}  // namespace quellstone::report
