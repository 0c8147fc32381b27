// What the best split of a bombing force aims for, in --show's words: read,
// told back and named in the help; and what a setup must hold to be split.
// Apart from the answer, so that a link reads an aim without the answers.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "best_split_search.h"
#include "setup.h"
#include "value_readers.h"

namespace quellstone::report {

// The aim's word for the mean, as "by" tells it; no value is the same.
inline constexpr std::string_view kByMean = "mean";

// The commands that take the aim: the bombardment's alone.
inline constexpr std::array<Command, 1> kBestSplitCommands{Command::bomb};

// For the flag's line in the help.
inline constexpr std::string_view kBestSplitMeaning =
    "print the five best splits of the force, the rows' SF added up, over the rows with "
    "factories, beside the split as given";
inline constexpr std::string_view kBestSplitAllowedInHelp =
    "none or mean: by the exact mean of a run's total, or of its points without the repair "
    "cost; points:K, factories:K or total:K, the total only with the repair cost: by the chance "
    "of destroying at least K, equal chances by the mean";

// A force of 0 SF, or no row to split it over, with what is allowed.
Problem bestSplitSetupProblem(const Setup& setup);

// The problem with the setup or the aim, whole, its allowed values included:
// a force of 0 SF, no row with a factory, then an aim that --show would not
// take as a bound, or one beyond what any split of the force destroys.
Problem readBestSplitAim(std::string_view value, const Setup& setup, SplitAim& into);

// "mean (or no value), or points:K (K from 0 to 30), or ...": K up to the most
// that any split of the force destroys.
std::string allowedBestSplitAims(const Setup& setup);

// "mean" or the bound as --show names it: "total:12".
std::string aimText(const SplitAim& aim);

// SplitFigure names the figures in the order of kBombFigures.
SplitFigure splitFigureOf(std::size_t figure);
std::size_t figureOf(SplitFigure figure);

// The most that any split of the setup's force destroys of the figure.
std::int32_t mostOfAnySplit(const Setup& setup, std::size_t figure);

}  // namespace quellstone::report
