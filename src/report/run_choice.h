// Which run of a series to show: by its number, as the first that added one
// to an air combat counter, or as the first bombardment run whose points,
// factories or total reached a bound. Read from the command line's and a
// link's words ("37", "AX2", "total:20") against the setup it belongs to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "air_combat.h"
#include "setup.h"
#include "value_readers.h"

namespace quellstone::report {

struct RunChoice {
  enum class Kind : std::uint8_t { number, counter, bound };
  Kind kind = Kind::number;
  std::int32_t number = 1;        // 1 .. the runs
  TallyIndex counter = kNoTally;  // AX2 ... DC
  std::size_t figure = 0;         // of kBombFigures: points, factories, total
  std::int32_t bound = 0;         // 0 .. the most that a run of the setup destroys
};

// A bombardment figure's bound, as "total:20" names it: a run that destroys
// at least `atLeast` of the figure of kBombFigures.
struct FigureBound {
  std::size_t figure = 0;
  std::int32_t atLeast = 0;
};

// The most that one run destroys of a figure of kBombFigures, in a reader's reckoning.
using FigureMost = std::int32_t (*)(const Setup& setup, std::size_t figure);

// "figure:K" with K from 0 to the most, the total only with the repair cost.
Problem readFigureBound(std::string_view text, const Setup& setup, FigureMost most,
                        FigureBound& into);

// "points:K (K from 0 to 9), or factories:K (K from 0 to 6), or total:K (K from 0 to 33)"
std::string allowedFigureBounds(const Setup& setup, FigureMost most);

// "total:20"
std::string figureBoundText(const FigureBound& bound);
// The same with any words for K: "total:{k}".
std::string figureBoundWords(std::size_t figure, std::string_view atLeast);

// Any case for a counter: "ax2" is AX2.
Problem readRunChoice(std::string_view text, const Setup& setup, RunChoice& into);

// "whole numbers from 1 to 10000, or a counter: AX2, AX1, AA, AC, DX2, DX1, DA,
// DC (any case)"; for the bombardment "..., or points:K (K from 0 to 30), ...".
std::string allowedRunChoices(const Setup& setup);

// The same for any setup of the command, as the help names them with what
// each means: "a run number from 1 to the runs, or a counter AX2, ...".
std::string_view runChoicesInHelp(Command command);

// A problem of readRunChoice with the setup's allowed values: '"0" is not
// allowed; allowed values: whole numbers from 1 to 10000, or a counter: ...'.
std::string runChoiceProblemText(const std::string& problem, const Setup& setup);

// As the flag and the link take it: "37", "AX2", "total:20".
std::string runChoiceText(const RunChoice& choice);

}  // namespace quellstone::report
