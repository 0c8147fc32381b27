// A bombardment series as its grid of figures: a line per target row, then
// the totals, each with the window's three figures (the sum, the window's
// mean and the exact mean). Each front end's form of it reads the grid: for
// people, JSON and CSV on the command line, the window's clipboard and the
// page's view.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "answer.h"
#include "bomb_figures.h"
#include "figure_texts.h"
#include "play.h"

namespace quellstone::report {

// One figure of a line, in the order of kBombFigures.
struct BombCell {
  std::int32_t sum = 0;
  std::string windowText;  // the mean as the window shows it; "-" for a total left out
  FigureOdds exact;
  bool shown = true;  // a total only with the repair cost
};

struct BombGridLine {
  std::optional<std::size_t> row;  // 1 .. 10; none for the totals
  BombardmentTarget target;        // a row's
  std::array<BombCell, kBombFigures.size()> cells;
};

struct BombSeriesGrid {
  Setup setup;  // the series' settings and seed
  std::int32_t runs = 0;
  std::array<BombGridLine, kTargetRows + 1> lines;  // rows 1 to 10, then the totals
};

BombSeriesGrid bombSeriesGrid(const BombSeriesResult& result);

// With the exact means beside the sampled ones or not, and what is told beside them.
std::unique_ptr<Answer> bombSeriesAnswer(const BombSeriesResult& result, bool exact,
                                         Attachments attachments = {});

// The windows' copy of a result, its figures told as the windows tell them,
// or as the page's tables do (Telling::table).
std::string bombCopyText(const BombSeriesResult& result, Telling telling = Telling::note);

// {"tool": "bomb", "runs", "seed", "repairCost", "caption", "titles": {"mean",
// "exact"}, "targetTitles": ["Row", "SF", "Fac", "Intercepted"], "figures":
// [{"key", "title"}], "rows": [{"row", "target": [cells under targetTitles],
// "points", "factories", "total"}, ...], "runChoice": {"label", "hint",
// "button"}}: rows 1 to 10, then the totals with a null row; a figure not
// shown is "-"; runChoice offers any run of the series by its number.
Json bombView(const BombSeriesResult& result);

}  // namespace quellstone::report
