// The figures that the list of what would change the odds tells of each
// change, by their names in it, and the one that orders it: the greatest
// change of that figure first, as --by and a link's "by" name it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flags.h"
#include "setup.h"
#include "value_readers.h"

namespace quellstone::report {

// The air combat's chances of each side's counters and of its aircraft
// destroyed either way, or the bombardment's whole run's means.
struct ListedFigure {
  std::string name;         // in the list's JSON and CSV, and as --by takes it: "AX2", "points"
  std::string title;        // over its column for people: "AX2", "Points"
  std::string description;  // in words
  bool orders = true;       // whether the setup's list can be ordered by it
};

std::vector<ListedFigure> listedFigures(const Setup& setup);

// The figure that orders the list, by its name; none for the list's own order.
using WhatIfOrder = std::optional<std::string>;

// A link's name for the order, as the command line's --by.
inline constexpr std::string_view kOrderParameter = kByFlag.substr(2);

// Reads a figure's name, any case, into its name in the list: one of the
// setup's figures, the bombardment's total only with the repair cost. The
// problem ends with the setup's allowed values.
Problem readWhatIfOrder(std::string_view text, const Setup& setup, std::string& into);
// "AX2, AX1, AA, AC, AX, DX2, DX1, DA, DC, DX (any case)"
std::string allowedWhatIfOrders(const Setup& setup);
// The same for any setup of the command, with what the names mean, as the help tells them.
std::string_view whatIfOrdersInHelp(Command command);

}  // namespace quellstone::report
