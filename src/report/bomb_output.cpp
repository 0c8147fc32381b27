/*
 * Presents one finished bombardment series as a table, JSON, CSV, clipboard text or page data.
 * Each output walks the target rows and then the totals, and addresses the sums, texts and exact
 * odds by slot, where a row's number is its slot and the totals have kTotalSlot. The figures carry
 * member pointers, so sumOf and oddsOf fetch the right column without a case for each figure. The
 * two shown functions hold the rule for hiding the total, and a hidden figure keeps its place in
 * the output so that columns and keys stay the same.
 */
#include "bomb_output.h"

#include <string>
#include <vector>

#include "bomb_distribution.h"
#include "figure_texts.h"
#include "flags.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// A line's first four columns: the row and its target.
const std::vector<std::string> kTargetTitles{std::string(kRowTitle), "SF", "Fac",
                                             std::string(kInterceptedTitle)};
// Stands in the row column of the totals line, whose other target cells stay blank.
constexpr std::string_view kTotalsTitle = "Total";
// Indexed by the truth of Intercepted, so "no" has to come first.
constexpr std::array<std::string_view, 2> kNoYes{"no", "yes"};
// As the window's total panels show it without the repair cost.
constexpr std::string_view kNoFigure = "-";

// The options a result was played with, its settings the result's own.
SimOptions optionsOf(const SimOptions& options, const BombSeriesResult& result) {
  // The copy keeps the output choices and replaces the settings, so what is listed is what the
  // series was played with.
  SimOptions one = options;
  one.bomb = result.settings;
  return one;
}

// The row counts from 1 and must not be 0: the targets are stored from 0, unlike the sums, texts
// and odds, which are indexed by the slot itself.
const BombardmentTarget& targetOf(const BombSeriesResult& result, std::size_t row) {
  return result.state.targets[row - 1];
}

std::vector<std::string> targetCells(const BombSeriesResult& result, std::size_t row) {
  const BombardmentTarget& target = targetOf(result, row);
  return {std::to_string(row), std::to_string(target.SF), std::to_string(target.Fac),
          std::string(kNoYes[target.Intercepted ? 1 : 0])};
}

// The first step picks the figure's column in the state, the second the line in it.
std::int32_t sumOf(const BombSeriesResult& result, const BombFigure& figure, std::size_t slot) {
  return (result.state.*figure.sums)[slot];
}

// The reference points into the result and is good only as long as the result lives.
const FigureOdds& oddsOf(const BombSeriesResult& result, const BombFigure& figure,
                         std::size_t slot) {
  return result.exact[slot].*figure.odds;
}

// ---- For people

std::vector<std::string> figureCells(const BombSeriesResult& result, const BombFigure& figure,
                                     std::size_t slot, bool exact) {
  // Starts with three cells, of which the margin and the exact value stay blank for a hidden
  // figure; its text is still taken from the result.
  std::vector<std::string> cells{result.texts[slot].*figure.text, "", ""};
  if (shown(result, figure)) {
    const FigureTexts texts = meanTexts(sumOf(result, figure, slot), result.state.Runs,
                                        oddsOf(result, figure, slot), Telling::table);
    cells[1] = texts.margin;
    cells[2] = texts.exact;
  }
  // The exact cell comes last and is dropped only after it may have been filled, which leaves two
  // cells per figure, as the header has.
  if (!exact) cells.pop_back();
  return cells;
}

void printForPeople(TextOut& out, const SimOptions& options, const BombSeriesResult& result) {
  out << "Strategic bombardment: " << result.state.Runs << " runs, seed " << result.seed << '\n';
  printSettings(out, optionsOf(options, result));
  out << '\n';
  std::vector<Align> alignment{Align::left, Align::right, Align::right, Align::left};
  // Four target columns come first; three figures then add 3 * 3 = 9 columns with the exact
  // values, 13 in all, or 3 * 2 = 6 without, 10 in all.
  alignment.insert(alignment.end(), std::size(kBombFigures) * (options.exact ? 3 : 2),
                   Align::right);
  TextTable table(alignment);
  std::vector<std::string> header = kTargetTitles;
  for (const BombFigure& figure : kBombFigures) {
    header.insert(header.end(), {figure.name, std::string(kMarginTitle)});
    if (options.exact) header.emplace_back(kExactTitle);
  }
  table.addRow(header);
  // The row is taken by value, as the figures are appended to it before it goes into the table.
  const auto addLine = [&](std::vector<std::string> row, std::size_t slot) {
    for (const BombFigure& figure : kBombFigures) {
      const auto cells = figureCells(result, figure, slot, options.exact);
      row.insert(row.end(), cells.begin(), cells.end());
    }
    table.addRow(row);
  };
  for (std::size_t row = 1; row <= kTargetRows; ++row) addLine(targetCells(result, row), row);
  // The three blanks stand for SF, Fac and Intercepted; without them the totals would slide under
  // the wrong titles.
  addLine({std::string(kTotalsTitle), "", "", ""}, kTotalSlot);
  table.print(out);
  if (options.distribution) {
    out << '\n' << capitalized(kDistributionTitle) << '\n';
    // Computed anew from the result's settings and not from its sums, so the runs and the seed
    // have no bearing on it.
    printDistributionForPeople(out, result.settings);
  }
}

// ---- JSON and CSV

Json figuresJson(const BombSeriesResult& result, std::size_t slot) {
  Json line = Json::object();
  for (const BombFigure& figure : kBombFigures) {
    // A hidden sum is null and not 0, which would read as nothing destroyed.
    line[figure.sumKey] = shown(result, figure) ? Json(sumOf(result, figure, slot)) : Json(nullptr);
  }
  for (const BombFigure& figure : kBombFigures) {
    // The means are the result's ready texts, so they are strings in the JSON, and they are
    // written without asking shown.
    line[std::string("mean_") + figure.key] = result.texts[slot].*figure.text;
  }
  return line;
}

Json exactJson(const BombSeriesResult& result, std::size_t slot) {
  Json line = Json::object();
  for (const BombFigure& figure : kBombFigures) {
    // The exact mean is a JSON number, unlike the sampled mean in figuresJson, which is text.
    line[figure.key] =
        shown(result, figure) ? Json(oddsOf(result, figure, slot).mean()) : Json(nullptr);
  }
  return line;
}

void printJson(TextOut& out, const SimOptions& options, const BombSeriesResult& result) {
  Json rows = Json::array();
  Json exactRows = Json::array();
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = targetOf(result, row);
    Json line{
        {"row", row}, {"SF", target.SF}, {"Fac", target.Fac}, {"Intercepted", target.Intercepted}};
    // Merges the figures into the row's own object, so they stand beside SF and Fac and not under
    // a key of their own.
    line.update(figuresJson(result, row));
    rows.push_back(line);
    // Gathered whether or not the exact values were asked for, so the result's odds are read in
    // either case; the option only decides below if they are printed.
    exactRows.push_back(exactJson(result, row));
  }
  Json document{{"runs", result.state.Runs},
                {"seed", result.seed},
                {"settings", settingsJson(optionsOf(options, result))},
                {"rows", rows},
                {"total", figuresJson(result, kTotalSlot)}};
  if (options.exact) {
    document["exact"] = Json{{"rows", exactRows}, {"total", exactJson(result, kTotalSlot)}};
  }
  if (options.distribution) document["distribution"] = distributionJson(result.settings);
  out << document.dump(2) << '\n';
}

void printCsv(TextOut& out, const SimOptions& options, const BombSeriesResult& result) {
  // The header and the lines list their settings from this one copy, which keeps the names and the
  // values in step.
  const SimOptions one = optionsOf(options, result);
  std::vector<std::string> header{"runs", "seed"};
  for (const ValueFlag* flag : listedSettings(one)) header.push_back(settingKey(*flag));
  header.insert(header.end(), {"row", "SF", "Fac", "Intercepted"});
  for (const BombFigure& figure : kBombFigures) header.push_back(figure.sumKey);
  for (const BombFigure& figure : kBombFigures) header.push_back(std::string("mean_") + figure.key);
  if (options.exact) {
    for (const BombFigure& figure : kBombFigures)
      header.push_back(std::string("exact_") + figure.key);
  }
  printCells(out, header, ',');
  // Each line repeats the runs, the seed and the settings, so it can be read alone or joined with
  // lines of other series.
  const auto printLine = [&](std::vector<std::string> row, std::size_t slot) {
    std::vector<std::string> line{std::to_string(result.state.Runs), std::to_string(result.seed)};
    for (const ValueFlag* flag : listedSettings(one)) line.push_back(flag->show(one));
    line.insert(line.end(), row.begin(), row.end());
    for (const BombFigure& figure : kBombFigures) {
      // An empty cell keeps the later columns in place when the total is hidden.
      line.push_back(shown(result, figure) ? std::to_string(sumOf(result, figure, slot)) : "");
    }
    for (const BombFigure& figure : kBombFigures) line.push_back(result.texts[slot].*figure.text);
    if (options.exact) {
      for (const BombFigure& figure : kBombFigures) {
        line.push_back(shown(result, figure) ? exactMeanText(oddsOf(result, figure, slot)) : "");
      }
    }
    printCells(out, line, ',');
  };
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = targetOf(result, row);
    // Intercepted is written as a number here, while targetCells gives the "no" or "yes" that
    // people read.
    printLine({std::to_string(row), std::to_string(target.SF), std::to_string(target.Fac),
               std::to_string(target.Intercepted)},
              row);
  }
  // The word in the row column is what tells the totals from the rows 1 and up.
  printLine({"total", "", "", ""}, kTotalSlot);
}

// ---- The clipboard and the page

// The figures of a line as the window's notes tell them.
void appendNoteFigures(std::vector<std::string>& line, const BombSeriesResult& result,
                       std::size_t slot) {
  for (const BombFigure& figure : kBombFigures) {
    if (!shown(result, figure)) {
      // A hidden figure takes three cells as well, the number that the clipboard header sets aside
      // for each figure.
      line.insert(line.end(), {std::string(kNoFigure), "", ""});
      continue;
    }
    const FigureTexts texts = meanTexts(sumOf(result, figure, slot), result.state.Runs,
                                        oddsOf(result, figure, slot), Telling::note);
    line.insert(line.end(), {texts.sampled, texts.margin, texts.exact});
  }
}

Json viewFigureJson(const BombSeriesResult& result, const BombFigure& figure, std::size_t slot) {
  // The defaults hold for a hidden figure: a dash for the sampled and the exact value and no
  // margin.
  FigureTexts texts{std::string(kNoFigure), "", std::string(kNoFigure)};
  if (shown(result, figure)) {
    texts = meanTexts(sumOf(result, figure, slot), result.state.Runs, oddsOf(result, figure, slot),
                      Telling::table);
  }
  return Json{{"sampled", texts.sampled}, {"margin", texts.margin}, {"exact", texts.exact}};
}

Json viewLineJson(const BombSeriesResult& result, std::size_t slot) {
  const bool totals = slot == kTotalSlot;
  // The totals are marked by a null row, while their target cells have the same four places as
  // those of a row.
  Json line{{"row", totals ? Json(nullptr) : Json(slot)},
            {"target", totals ? std::vector<std::string>{std::string(kTotalsTitle), "", "", ""}
                              : targetCells(result, slot)}};
  for (const BombFigure& figure : kBombFigures) {
    line[figure.key] = viewFigureJson(result, figure, slot);
  }
  return line;
}

}  // namespace

// Judges by the settings stored in the result, so a later change of the options has no effect on
// how it is shown.
bool shown(const BombSeriesResult& result, const BombFigure& figure) {
  return shown(result.settings, figure);
}

// Only a figure marked as total depends on the repair cost; the others are shown under any
// settings.
bool shown(const BombardmentSettings& settings, const BombFigure& figure) {
  return !figure.isTotal || settings.includeRepairCost;
}

void printBombardment(TextOut& out, const SimOptions& options, const BombSeriesResult& result) {
  switch (options.format) {
    case OutputFormat::json: return printJson(out, options, result);
    case OutputFormat::csv: return printCsv(out, options, result);
    case OutputFormat::people: return printForPeople(out, options, result);
  }
}

std::string bombCopyText(const BombSeriesResult& result) {
  // Starts from default options and sets just the command, the settings and the seed, since a
  // result knows nothing of the command line. The heading and the closing command are both made
  // from them, so they describe the same series.
  SimOptions options;
  options.command = Command::bomb;
  options.bomb = result.settings;
  options.seed = result.seed;
  TextOut out;
  printCopyHeading(out, "strategic bombardment", options);
  std::vector<std::string> header = kTargetTitles;
  for (const BombFigure& figure : kBombFigures) {
    // The margin and exact titles are there for each figure unconditionally, in line with the
    // three cells from appendNoteFigures.
    header.insert(header.end(), {figure.name, std::string(kMarginTitle), std::string(kExactTitle)});
  }
  printCells(out, header, '\t');
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    std::vector<std::string> line = targetCells(result, row);
    appendNoteFigures(line, result, row);
    printCells(out, line, '\t');
  }
  std::vector<std::string> total{std::string(kTotalsTitle), "", "", ""};
  appendNoteFigures(total, result, kTotalSlot);
  printCells(out, total, '\t');
  printCopyCommand(out, options);
  return out.str();
}

Json bombView(const BombSeriesResult& result) {
  Json figures = Json::array();
  for (const BombFigure& figure : kBombFigures) {
    figures.push_back({{"key", figure.key}, {"title", figure.name}});
  }
  Json rows = Json::array();
  for (std::size_t row = 1; row <= kTargetRows; ++row) rows.push_back(viewLineJson(result, row));
  // The totals come last, after the rows in their order.
  rows.push_back(viewLineJson(result, kTotalSlot));
  // The figures list gives the keys under which each line holds its values, so the page can go
  // through the columns in that order.
  return Json{{"tool", commandName(Command::bomb)},
              {"runs", result.state.Runs},
              {"seed", result.seed},
              {"repairCost", result.settings.includeRepairCost},
              {"caption", "Destroyed, mean per run"},
              {"titles", {{"mean", "Mean " + std::string(kMarginTitle)}, {"exact", "Exact"}}},
              {"targetTitles", kTargetTitles},
              {"figures", figures},
              {"rows", rows}};
}

}  // namespace quellstone::report
