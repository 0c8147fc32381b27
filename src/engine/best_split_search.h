// The best ways to split a bombing force over the target rows: every split of
// the rows' SF searched, exactly, for the five that do best by an aim.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bombardment.h"
#include "bombardment_distribution.h"
#include "bombardment_odds.h"

namespace quellstone {

inline constexpr std::size_t kBestSplitsListed = 5;

// The figure of a run that a chance is about.
using SplitFigure = RunFigure;

// The figure's distribution of a run.
FigureDistribution distributionOf(const RunDistribution& run, SplitFigure figure);

// Without a bound the splits are ranked by the exact mean of a run's total, or
// of its points where the repair cost is not included. With one, by the chance
// that a run destroys at least `atLeast` of the figure, equal chances by that mean.
struct SplitAim {
  std::optional<std::int32_t> atLeast;
  SplitFigure figure = SplitFigure::total;
  friend bool operator==(const SplitAim&, const SplitAim&) = default;
};

// A split of the force: what each row holds, the fewest SF of its column,
// since more in the same column adds nothing, and the rest of the force.
struct Split {
  std::array<std::int32_t, kTargetRows> SF{};
  std::int32_t spare = 0;
  BombardmentLineOdds run;        // the whole run's exact means and spreads
  std::optional<double> atLeast;  // the chance aimed at, when the aim has a bound
};

struct BestSplits {
  std::int32_t force = 0;
  std::vector<Split> best;  // up to kBestSplitsListed, best first
  Split asGiven;
  std::optional<std::size_t> asGivenPlace;  // its index in best, when it is among them
};

// How much of the search is done, from 0 to 1.
using SplitProgress = std::function<void(double fractionDone)>;

// The force is the rows' SF as given, added up. A split places at most 25 of
// it on each row with a factory and none on the others; factories, interception
// and the two options stay as given. Splits that only swap SF between rows of
// the same factories and interception destroy alike: each such family is one
// choice, listed as the member that puts more SF on earlier rows, or as the
// split as given where that is of the family. Equal by the aim and its mean,
// the family whose listed member holds more SF on the first row where they
// differ comes first. Every split is weighed (none is guessed at or sampled),
// and the search leaves out only what it has proven cannot be among the best.
BestSplits findBestSplits(const BombardmentSettings& settings, const SplitAim& aim,
                          const SplitProgress& progress = {});

std::int32_t splitForce(const std::array<BombardmentTarget, kTargetRows>& targets);

bool hasFactories(const BombardmentTarget& target);

// The most of a figure that one run of any split of the force destroys.
std::int32_t mostAnySplitDestroys(const BombardmentSettings& settings, SplitFigure figure);

}  // namespace quellstone
