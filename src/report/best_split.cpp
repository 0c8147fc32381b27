#include "best_split.h"

#include <vector>

#include "bomb_figures.h"
#include "figure_texts.h"
#include "flags.h"
#include "run_choice.h"
#include "settings_text.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kTitle = "the best splits of the force";
constexpr std::string_view kPlaceTitle = "Place";
constexpr std::string_view kSpareTitle = "Spare";
constexpr std::string_view kAsGivenLabel = "As given";
constexpr std::string_view kCommandsHeading = "The command that plays each:";

// SplitFigure names the figures in the order of kBombFigures.
SplitFigure splitFigureOf(std::size_t figure) { return static_cast<SplitFigure>(figure); }
std::size_t figureOf(SplitFigure figure) { return static_cast<std::size_t>(figure); }

std::int32_t mostOfAnySplit(const Setup& setup, std::size_t figure) {
  return mostAnySplitDestroys(setup.bomb, splitFigureOf(figure));
}

bool hasRowWithFactories(const Setup& setup) {
  for (const BombardmentTarget& target : setup.bomb.targets) {
    if (hasFactories(target)) return true;
  }
  return false;
}

// The figure whose mean ranks the splits: the total, or the points where it is not shown.
const BombFigure& meanFigure(const Setup& setup) {
  return kBombFigures[figureOf(setup.bomb.includeRepairCost ? SplitFigure::total
                                                            : SplitFigure::points)];
}

// ---- The splits' setups and figures in words

Setup setupOf(const Setup& setup, const Split& split) {
  Setup played = setup;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    played.bomb.targets[row].SF = split.SF[row];
  }
  return played;
}

std::string sfText(const Setup& setup, const Split& split) {
  return valueFlag(Command::bomb, kStrategicFactorsFlag)->show(setupOf(setup, split));
}

// "P(total >= 12)"
std::string chanceTitle(const SplitAim& aim) {
  return "P(" + std::string(kBombFigures[figureOf(aim.figure)].key) +
         " >= " + std::to_string(*aim.atLeast) + ")";
}

// "Ranked by ...", then what a split is.
std::string rankingLines(const Setup& setup, const SplitAim& aim, std::int32_t force) {
  const std::string mean = "the exact mean of a run's " + std::string(meanFigure(setup).key);
  const std::string ranking =
      aim.atLeast ? "the exact chance " + chanceTitle(aim) + " of a run, equal chances by " + mean
                  : mean;
  return "Ranked by " + ranking + ".\n" + std::to_string(force) +
         " SF over the rows with factories, at most " + std::to_string(kMaxStrategicFactors) +
         " a row; each row holds its column's fewest SF, the rest is spare.";
}

std::string placeLine(const BestSplits& splits) {
  if (!splits.asGivenPlace) return "The split as given is not among them.";
  return "The split as given is at place " + std::to_string(*splits.asGivenPlace + 1) + ".";
}

std::vector<std::string> figureCells(const Setup& setup, const Split& split) {
  std::vector<std::string> cells;
  for (const BombFigure& figure : kBombFigures) {
    cells.push_back(figure.shownWith(setup.bomb) ? exactMeanText(split.run.*figure.odds)
                                                 : std::string(kNoFigure));
  }
  if (split.atLeast) cells.push_back(boundedChanceText(*split.atLeast, Telling::table));
  return cells;
}

// ---- The answer

class BestSplitSection : public SetupSection {
 public:
  BestSplitSection(const Setup& setup, const SplitAim& aim, const SplitProgress& progress)
      : m_setup(setup), m_aim(aim), m_splits(findBestSplits(setup.bomb, aim, progress)) {}

  std::string key() const override { return "best_split"; }
  std::string title() const override { return std::string(kTitle); }

  void printBody(TextOut& out) const override {
    out << '\n' << rankingLines(m_setup, m_aim, m_splits.force) << '\n';
    printSplits(out);
    out << placeLine(m_splits) << '\n';
    out << '\n' << kCommandsHeading << '\n';
    TextTable commands({Align::left, Align::left});
    forEachLine([&](const std::string& label, const Split& split) {
      commands.addRow({label, commandLineText(requestOf(setupOf(m_setup, split)))});
    });
    commands.print(out);
  }

  Json json() const override {
    Json best = Json::array();
    for (const Split& split : m_splits.best) best.push_back(splitJson(split));
    return {{"force", m_splits.force},
            {"by", aimText(m_aim)},
            {"now", splitJson(m_splits.asGiven)},
            {"best", best}};
  }

  void printCsv(TextOut& out) const override {
    std::vector<std::string> header{"split", "sf", "spare"};
    for (const BombFigure& figure : kBombFigures)
      header.push_back("mean_" + std::string(figure.key));
    header.emplace_back("at_least");
    printCells(out, header, ',');
    printCsvLine(out, "now", m_splits.asGiven);
    for (std::size_t i = 0; i < m_splits.best.size(); ++i) {
      printCsvLine(out, std::to_string(i + 1), m_splits.best[i]);
    }
  }

 private:
  // The best by place, then the split as given.
  template <class Line>
  void forEachLine(Line line) const {
    for (std::size_t i = 0; i < m_splits.best.size(); ++i) {
      line(std::to_string(i + 1), m_splits.best[i]);
    }
    line(std::string(kAsGivenLabel), m_splits.asGiven);
  }

  void printSplits(TextOut& out) const {
    std::vector<std::string> header{std::string(kPlaceTitle), "SF of rows 1 to 10",
                                    std::string(kSpareTitle)};
    for (const BombFigure& figure : kBombFigures) header.emplace_back(figure.name);
    if (m_aim.atLeast) header.push_back(chanceTitle(m_aim));
    std::vector<Align> alignment{Align::left, Align::left};
    alignment.insert(alignment.end(), header.size() - alignment.size(), Align::right);
    TextTable table(alignment);
    table.addRow(header);
    forEachLine([&](const std::string& label, const Split& split) {
      std::vector<std::string> cells{label, sfText(m_setup, split), std::to_string(split.spare)};
      for (std::string& cell : figureCells(m_setup, split)) cells.push_back(std::move(cell));
      table.addRow(cells);
    });
    table.print(out);
  }

  Json splitJson(const Split& split) const {
    Json mean = Json::object();
    for (const BombFigure& figure : kBombFigures) {
      mean[figure.key] =
          figure.shownWith(m_setup.bomb) ? Json((split.run.*figure.odds).mean()) : Json(nullptr);
    }
    return {{"sf", split.SF},
            {"spare", split.spare},
            {"mean", mean},
            {"at_least", split.atLeast ? Json(*split.atLeast) : Json(nullptr)}};
  }

  void printCsvLine(TextOut& out, const std::string& label, const Split& split) const {
    std::vector<std::string> cells{label, quotedCell(sfText(m_setup, split)),
                                   std::to_string(split.spare)};
    for (const BombFigure& figure : kBombFigures) {
      cells.push_back(
          figure.shownWith(m_setup.bomb) ? tenthsText((split.run.*figure.odds).meanTenths) : "");
    }
    cells.push_back(split.atLeast ? shortestText(*split.atLeast) : "");
    printCells(out, cells, ',');
  }

  Setup m_setup;
  SplitAim m_aim;
  BestSplits m_splits;
};

}  // namespace

Problem readBestSplitAim(std::string_view value, const Setup& setup, SplitAim& into) {
  if (splitForce(setup.bomb.targets) == 0) {
    return "no force to split: the rows' SF add up to 0; allowed: " +
           std::string(kStrategicFactorsFlag) + " with more than 0 SF on a row";
  }
  if (!hasRowWithFactories(setup)) {
    return "no row to split the force over: none has a factory; allowed: " +
           std::string(kFactoriesFlag) + " with at least 1 factory on a row";
  }
  if (value.empty() || value == kByMean) {
    into = {};
    return std::nullopt;
  }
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
  if (!aim.atLeast) return std::string(kByMean);
  return figureBoundText({figureOf(aim.figure), *aim.atLeast});
}

std::unique_ptr<SetupSection> bestSplitSection(const Setup& setup, const SplitAim& aim,
                                               const SplitProgress& progress) {
  return std::make_unique<BestSplitSection>(setup, aim, progress);
}

}  // namespace quellstone::report
