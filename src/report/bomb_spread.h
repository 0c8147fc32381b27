// The exact spread of what one bombardment run destroys, as its grid: for
// each figure, the chance of each value and of at least each value, with its
// mean, standard deviation and percentiles. Each front end's form of it reads
// the grid: for people, JSON and CSV on the command line, the page's chart and
// table, and the window's sentences on where most runs fall.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "answer.h"
#include "bomb_figures.h"
#include "setup.h"

namespace quellstone::report {

inline constexpr std::string_view kDistributionTitle = "exact distribution per run";

// A figure's values of k at the 10th percentile, the median and the 90th.
using Percentiles = std::array<int, 3>;

struct SpreadFigure {
  bool shown = true;  // a total only with the repair cost
  FigureDistribution distribution;
  Percentiles percentiles{};
};

// In the order of kBombFigures.
using SpreadGrid = std::array<SpreadFigure, kBombFigures.size()>;

// Of a whole run, the factories counted only while their destruction is allowed.
SpreadGrid spreadGrid(const BombardmentSettings& settings);

// For people, per figure shown a table of k, P(= k) and P(>= k) for k from 0
// to the largest reachable, and a line with the mean, the standard deviation
// and the percentiles; under the key "distribution" {"points", "factories",
// "total"}, each {"mean", "sd", "p10", "median", "p90", "values": [{"k", "p",
// "atLeast"}, ...]}, "total" null without the repair cost; as CSV the header
// "figure,k,p,atLeast", then a line per figure and k. A percentile q is the
// smallest k with P(<= k) >= q.
std::unique_ptr<SetupSection> spreadSection(const BombardmentSettings& settings);

// Setup A's spread beside B's, with B - A: for people per figure a table of k
// with P(= k) and P(>= k) of A, of B and B - A, then the mean, the standard
// deviation and the percentiles of A, of B and B - A ("-" for a figure that a
// setup does not show); under the key "distribution" B - A of each figure
// {"points", "factories", "total"} as a spread's JSON holds them, null where
// either setup does not show it, k from 0 to the most that either reaches; as
// CSV the header "figure,k,a_p,a_atLeast,b_p,b_atLeast,difference_p,
// difference_atLeast", then a line per figure and k, empty where a setup does
// not show the figure.
std::unique_ptr<SetupSection> spreadComparison(const BombardmentSettings& a,
                                               const BombardmentSettings& b);

// The page's chart of the chance of destroying at least k, a panel for the
// points and, with the repair cost, one for the total, and its table of each
// figure's mean, standard deviation and percentiles (see quellstone.d.ts). In
// a comparison, the settings are B's and the pinned setup A's chances stand
// beside B's, with A's spread in the table.
Json distributionView(const BombardmentSettings& settings,
                      const BombardmentSettings* pinned = nullptr);

// The window's sentence on each line's figures, by the rows' own dice and the
// whole run's: rows 1 .. 10 in slots 1 .. 10, the totals in slot 0.
using SpreadNotes = std::array<std::array<std::string, kBombFigures.size()>, kTargetRows + 1>;
SpreadNotes spreadNotes(const BombardmentSettings& settings);

}  // namespace quellstone::report
