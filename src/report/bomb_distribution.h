// The exact distribution of what one bombardment run destroys, for every
// front end: for people, as JSON and as CSV on the command line, as the
// page's chart and table, and as the window's sentences on where most runs fall.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bomb_output.h"
#include "settings_text.h"
#include "sim_options.h"
#include "text_out.h"

namespace quellstone::report {

inline constexpr std::string_view kDistributionTitle = "exact distribution per run";

// "exact distribution" becomes "Exact distribution".
std::string capitalized(std::string_view words);

// Per figure of kBombFigures that the settings show: a table of k, P(= k) and
// P(>= k) for k from 0 to the largest reachable, and a line with the mean, the
// standard deviation and the percentiles.
void printDistributionForPeople(TextOut& out, const BombardmentSettings& settings);

// {"points", "factories", "total"}, each {"mean", "sd", "p10", "median", "p90",
// "values": [{"k", "p", "atLeast"}, ...]} with k from 0 to the largest
// reachable, p = P(= k) and atLeast = P(>= k); "total" is null without the
// repair cost. A percentile q is the smallest k with P(<= k) >= q.
Json distributionJson(const BombardmentSettings& settings);

// The distribution without a series, as quellstone-sim bomb --distribution
// prints it: for people under a heading with the settings; as JSON {"settings",
// "rows": [{"row", "SF", "Fac", "Intercepted"}, ...], "distribution"}; as CSV
// the header "figure,k,p,atLeast", then a line per figure and k.
void printBombDistribution(TextOut& out, const SimOptions& options);

// The page's chart of the chance of destroying at least k, a panel for the
// points and, with the repair cost, one for the total, and its table of each
// figure's mean, standard deviation and percentiles (see quellstone.d.ts).
Json distributionView(const BombardmentSettings& settings);

// The window's sentence on each line's figures, by the rows' own dice and the
// whole run's: rows 1 .. 10 in slots 1 .. 10, the totals in slot 0.
using SpreadNotes = std::array<std::array<std::string, kBombFigures.size()>, kTargetRows + 1>;
SpreadNotes spreadNotes(const BombardmentSettings& settings);

}  // namespace quellstone::report
