/*
 * Tells the best ways to split a bombardment's strategic factors over its rows, as text, JSON, CSV
 * or the page's view. The search runs once, when a BestSplitSection is built, and each form of
 * output reads the same stored splits. Text and view share their titles, cells and order of lines,
 * so a column added to one helper must be added to the other. bestSplitView checks that the setup
 * can be searched before it builds a section.
 */
#include "best_split.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bomb_figures.h"
#include "figure_texts.h"
#include "flags.h"
#include "settings_text.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kTitle = "the best splits of the force";
constexpr std::string_view kPlaceTitle = "Place";
constexpr std::string_view kSpareTitle = "Spare";
constexpr std::string_view kAsGivenLabel = "As given";
constexpr std::string_view kCommandsHeading = "The command that plays each:";

// The page's words.
constexpr std::string_view kPageHeading = "Best split";
constexpr std::string_view kAimLabel = "Aim for";
constexpr std::string_view kCountLabel = "K";
constexpr std::string_view kUseWords = "Use this split";
// After the button's own words, which its name for the keyboard starts with.
constexpr std::string_view kUsePlace = ", place ";
// Given to figureBoundWords in place of a count, so the value sent to the page carries this mark
// instead of a number.
constexpr std::string_view kCountGap = "{k}";

// The figure whose mean ranks the splits: the total, or the points where it is not shown.
const BombFigure& meanFigure(const Setup& setup) {
  return kBombFigures[figureOf(setup.bomb.includeRepairCost ? SplitFigure::total
                                                            : SplitFigure::points)];
}

// ---- The splits' setups and figures in words

Setup setupOf(const Setup& setup, const Split& split) {
  // Only the SF of the rows change. All other settings stay as given, so the command printed for a
  // split plays it under the same rules.
  Setup played = setup;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    played.bomb.targets[row].SF = split.SF[row];
  }
  return played;
}

// Written by the flag's own show, so the cell reads as the flag's value does elsewhere.
std::string sfText(const Setup& setup, const Split& split) {
  return valueFlag(Command::bomb, kStrategicFactorsFlag)->show(setupOf(setup, split));
}

// "P(total >= 12)"
std::string chanceTitle(const SplitAim& aim) {
  // Reads the count without a check: call it only for an aim that has one, as rankingSentence and
  // titles do.
  return "P(" + std::string(kBombFigures[figureOf(aim.figure)].key) +
         " >= " + std::to_string(*aim.atLeast) + ")";
}

// "Ranked by ...".
std::string rankingSentence(const Setup& setup, const SplitAim& aim) {
  const std::string mean = "the exact mean of a run's " + std::string(meanFigure(setup).key);
  const std::string ranking =
      aim.atLeast ? "the exact chance " + chanceTitle(aim) + " of a run, equal chances by " + mean
                  : mean;
  return "Ranked by " + ranking + ".";
}

// What a split is.
std::string forceSentence(std::int32_t force) {
  return std::to_string(force) + " SF over the rows with factories, at most " +
         std::to_string(kMaxStrategicFactors) +
         " a row; each row holds its column's fewest SF, the rest is spare.";
}

std::string placeLine(const BestSplits& splits) {
  // The stored place counts from 0, so 0 is told as place 1. It is empty where the split as given
  // is not among the best.
  if (!splits.asGivenPlace) return "The split as given is not among them.";
  return "The split as given is at place " + std::to_string(*splits.asGivenPlace + 1) + ".";
}

std::vector<std::string> figureCells(const Setup& setup, const Split& split) {
  std::vector<std::string> cells;
  for (const BombFigure& figure : kBombFigures) {
    // A figure that the setup does not show still gets a cell, because titles names every figure
    // and the columns would shift without it.
    cells.push_back(figure.shownWith(setup.bomb) ? exactMeanText(split.run.*figure.odds)
                                                 : std::string(kNoFigure));
  }
  // Adds the last cell only where the split has a chance, while titles adds its column where the
  // aim has a count. The two must go together, or rows and header differ in length.
  if (split.atLeast) cells.push_back(boundedChanceText(*split.atLeast, Telling::table));
  return cells;
}

// ---- The page's form of the aim

// Where the form's K starts for a figure: the median of the split as given,
// which it reaches half the time, but 1 at least (every split destroys 0 or
// more), and no more than any split destroys.
std::int32_t startOf(const Setup& asGiven, std::size_t figure, std::int32_t most) {
  const FigureDistribution distribution =
      (RunDistribution::ofRun(asGiven.bomb.targets, asGiven.bomb.allowFactoryDestruction).*
       kBombFigures[figure].distribution)();
  const std::int32_t median = distribution.percentile(kMedian);
  // The cap comes last and so wins over the lower bound. With at most 7, a median of 0 starts at 1
  // and one of 9 at 7; with at most 0, the start is 0.
  return std::min(std::max(median, 1), most);
}

// "The chance of at least K points", "The chance of a total of at least K".
std::string chanceLabel(const BombFigure& figure) {
  const std::string atLeast = "at least " + std::string(kCountLabel);
  if (figure.isTotal) return "The chance of a total of " + atLeast;
  return "The chance of " + atLeast + " " + figure.key;
}

Json aimForm(const Setup& setup, const SplitAim& aim, const Setup& asGiven) {
  Json figures = Json::array();
  for (std::size_t i = 0; i < kBombFigures.size(); ++i) {
    const BombFigure& figure = kBombFigures[i];
    // Skipped figures leave i unchanged as the index into kBombFigures, which the calls below rely
    // on; a count of the figures shown would name the wrong one.
    if (!figure.shownWith(setup.bomb)) continue;
    const std::int32_t most = mostOfAnySplit(setup, i);
    figures.push_back({{"key", figure.key},
                       {"label", chanceLabel(figure)},
                       {"value", figureBoundWords(i, kCountGap)},
                       {"most", most},
                       {"start", startOf(asGiven, i, most)}});
  }
  return {{"label", kAimLabel},
          {"mean",
           {{"label", "The mean " + std::string(meanFigure(setup).key) + " per run"},
            {"value", kByMean}}},
          {"figures", figures},
          {"count", kCountLabel},
          {"chosen", aim.atLeast ? std::string(kBombFigures[figureOf(aim.figure)].key)
                                 : std::string(kByMean)},
          {"atLeast", aim.atLeast ? Json(*aim.atLeast) : Json(nullptr)}};
}

// ---- The answer

class BestSplitSection : public SetupSection {
 public:
  // The search happens here, so building a section can take long, while printing it does not
  // search again. Progress is used only during the search and is not kept.
  BestSplitSection(const Setup& setup, const SplitAim& aim, std::string query,
                   const SplitProgress& progress)
      : m_setup(setup),
        m_aim(aim),
        m_query(std::move(query)),
        m_splits(findBestSplits(setup.bomb, aim, progress)) {}

  std::string key() const override { return "best_split"; }
  std::string title() const override { return std::string(kTitle); }

  void printBody(TextOut& out) const override {
    out << '\n' << rankingSentence(m_setup, m_aim) << '\n' << forceSentence(m_splits.force) << '\n';
    printSplits(out);
    out << placeLine(m_splits) << '\n';
    out << '\n' << kCommandsHeading << '\n';
    TextTable commands({Align::left, Align::left});
    // The command is made from the setup alone, without the other answers that were asked for, so
    // it plays just the split's series.
    forEachLine([&](const std::string& label, const Split& split) {
      commands.addRow({label, commandLineText(requestOf(setupOf(m_setup, split)))});
    });
    commands.print(out);
  }

  // Means and chances are written as numbers and not as the rounded texts of the table. The split
  // as given stands apart under "now", even when it is among the best.
  Json json() const override {
    Json best = Json::array();
    for (const Split& split : m_splits.best) best.push_back(splitJson(split));
    return {{"force", m_splits.force},
            {"by", aimText(m_aim)},
            {"now", splitJson(m_splits.asGiven)},
            {"best", best},
            {"query", m_query}};
  }

  void printCsv(TextOut& out) const override {
    // The header has the same columns for every setup and aim, so printCsvLine must write a cell
    // for each, empty where there is no figure.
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

  Json view() const {
    Json rows = Json::array();
    forEachLine([&](const std::string& label, const Split& split) {
      // The lines are told apart by address. This works because forEachLine passes references to
      // the stored splits; with copies, no line would be marked.
      const bool asGiven = &split == &m_splits.asGiven;
      // Where the split as given is also among the best, two lines are marked: its place and the
      // last line.
      const bool now =
          asGiven || (m_splits.asGivenPlace && &split == &m_splits.best[*m_splits.asGivenPlace]);
      const std::string sf = sfText(m_setup, split);
      rows.push_back({{"label", label},
                      {"cells", cellsOf(split)},
                      {"sf", sf},
                      {"use", asGiven ? Json(nullptr) : Json(kUseWords)},
                      {"useLabel", asGiven ? Json(nullptr)
                                           : Json(std::string(kUseWords) + std::string(kUsePlace) +
                                                  label + ": " + sf)},
                      {"now", now}});
    });
    return {{"heading", kPageHeading},
            {"problem", nullptr},
            {"hint", rankingSentence(m_setup, m_aim) + " " + forceSentence(m_splits.force)},
            {"aim", aimForm(m_setup, m_aim, setupOf(m_setup, m_splits.asGiven))},
            {"titles", titles()},
            {"rows", rows},
            {"place", placeLine(m_splits)},
            {"json", json()}};
  }

 private:
  // The best by place, then the split as given.
  template <class Line>
  void forEachLine(Line line) const {
    // Place numbers start at 1, and the split as given always comes last, with a label and no
    // number.
    for (std::size_t i = 0; i < m_splits.best.size(); ++i) {
      line(std::to_string(i + 1), m_splits.best[i]);
    }
    line(std::string(kAsGivenLabel), m_splits.asGiven);
  }

  void printSplits(TextOut& out) const {
    const std::vector<std::string> header = titles();
    std::vector<Align> alignment{Align::left, Align::left};
    // The place and the SF are aligned left and all the rest right. The count follows the header,
    // so 7 titles give 2 left and 5 right, with or without the chance's column.
    alignment.insert(alignment.end(), header.size() - alignment.size(), Align::right);
    TextTable table(alignment);
    table.addRow(header);
    forEachLine([&](const std::string& label, const Split& split) {
      std::vector<std::string> cells{label};
      for (std::string& cell : cellsOf(split)) cells.push_back(std::move(cell));
      table.addRow(cells);
    });
    table.print(out);
  }

  // The order must match that of cellsOf, after the place: SF, spare, the figures, then the
  // chance.
  std::vector<std::string> titles() const {
    std::vector<std::string> header{std::string(kPlaceTitle), "SF of rows 1 to 10",
                                    std::string(kSpareTitle)};
    for (const BombFigure& figure : kBombFigures) header.emplace_back(figure.name);
    if (m_aim.atLeast) header.push_back(chanceTitle(m_aim));
    return header;
  }

  // Under the titles after the place.
  std::vector<std::string> cellsOf(const Split& split) const {
    std::vector<std::string> cells{sfText(m_setup, split), std::to_string(split.spare)};
    for (std::string& cell : figureCells(m_setup, split)) cells.push_back(std::move(cell));
    return cells;
  }

  Json splitJson(const Split& split) const {
    Json mean = Json::object();
    // Figures not shown are written as null and not left out, so a reader finds the same keys for
    // every setup.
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
    // The SF are a list with commas in it, so the cell is quoted to stay one column.
    std::vector<std::string> cells{label, quotedCell(sfText(m_setup, split)),
                                   std::to_string(split.spare)};
    for (const BombFigure& figure : kBombFigures) {
      cells.push_back(
          figure.shownWith(m_setup.bomb) ? tenthsText((split.run.*figure.odds).meanTenths) : "");
    }
    cells.push_back(split.atLeast ? shortestText(*split.atLeast) : "");
    printCells(out, cells, ',');
  }

  // The setup and the aim are copies, so the section can outlive the request it was made from.
  Setup m_setup;
  SplitAim m_aim;
  std::string m_query;
  BestSplits m_splits;
};

}  // namespace

std::unique_ptr<SetupSection> bestSplitSection(const Setup& setup, const SplitAim& aim,
                                               const std::string& query,
                                               const SplitProgress& progress) {
  return std::make_unique<BestSplitSection>(setup, aim, query, progress);
}

Json bestSplitView(const Setup& setup, const SplitAim& aim, const std::string& query,
                   const SplitProgress& progress) {
  // A setup that cannot be searched gives just the heading and the problem, and no search starts.
  // bestSplitSection has no such check, so its callers have to make sure of the setup themselves.
  if (Problem problem = bestSplitSetupProblem(setup)) {
    return {{"heading", kPageHeading}, {"problem", *problem}};
  }
  return BestSplitSection(setup, aim, query, progress).view();
}

// Needs no setup and no result, so the words can be had before a search has finished.
Json bestSplitSearchWords() {
  return {{"heading", kPageHeading},
          {"searching", "Searching every split of the force…"},
          {"progress", "Splits searched"},
          {"cancel", "Cancel"},
          {"cancelled", "Cancelled: no best splits."}};
}

}  // namespace quellstone::report
