/*
 * Turns the words of an aim into a SplitAim and back, once the setup is known to have a force and
 * a row with a factory to split it over. Reading a bound and listing the allowed ones both take
 * the largest K from mostOfAnySplit, so the two agree.
 */
#include "best_split_aim.h"

#include "flags.h"
#include "run_choice.h"

namespace quellstone::report {
namespace {

bool hasRowWithFactories(const Setup& setup) {
  for (const BombardmentTarget& target : setup.bomb.targets) {
    if (hasFactories(target)) return true;
  }
  return false;
}

}  // namespace

Problem bestSplitSetupProblem(const Setup& setup) {
  if (splitForce(setup.bomb.targets) == 0) {
    return "no force to split: the rows' SF add up to 0; allowed: " +
           std::string(kStrategicFactorsFlag) + " with more than 0 SF on a row";
  }
  if (!hasRowWithFactories(setup)) {
    return "no row to split the force over: none has a factory; allowed: " +
           std::string(kFactoriesFlag) + " with at least 1 factory on a row";
  }
  return std::nullopt;
}

SplitFigure splitFigureOf(std::size_t figure) { return static_cast<SplitFigure>(figure); }
std::size_t figureOf(SplitFigure figure) { return static_cast<std::size_t>(figure); }

std::int32_t mostOfAnySplit(const Setup& setup, std::size_t figure) {
  return mostAnySplitDestroys(setup.bomb, splitFigureOf(figure));
}

Problem readBestSplitAim(std::string_view value, const Setup& setup, SplitAim& into) {
  // The setup is checked before the value, so one that cannot be split is refused even for the
  // plain mean.
  if (Problem problem = bestSplitSetupProblem(setup)) return problem;
  if (value.empty() || value == kByMean) {
    into = {};
    return std::nullopt;
  }
  // Read into a local, so a refused value leaves the caller's aim as it was.
  FigureBound bound;
  if (Problem problem = readFigureBound(value, setup, mostOfAnySplit, bound)) {
    return *problem + "; allowed values: " + allowedBestSplitAims(setup);
  }
  into = {bound.atLeast, splitFigureOf(bound.figure)};
  return std::nullopt;
}

std::string allowedBestSplitAims(const Setup& setup) {
  return std::string(kByMean) + " (or no value), or " + allowedFigureBounds(setup, mostOfAnySplit);
}

std::string aimText(const SplitAim& aim) {
  // Without atLeast the aim is the mean, and its figure is not looked at.
  if (!aim.atLeast) return std::string(kByMean);
  return figureBoundText({figureOf(aim.figure), *aim.atLeast});
}

}  // namespace quellstone::report
