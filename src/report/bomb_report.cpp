/*
 * Writes a finished bombardment series to a stream in one of three layouts, chosen by
 * options.format. The printers walk one table of figures and reach a figure's sum, text and odds
 * through its member pointers, so the columns keep the same order in each layout. They share one
 * numbering of the result's slots: slot 0 holds the totals and slots 1 to kTargetRows the target
 * rows, while the targets array counts from 0.
 */
#include "bomb_report.h"

#include <string>

#include "bomb_figures.h"
#include "report_common.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::size_t kTotalSlot = 0;

// A figure that fails this test keeps its columns: its sum, margin and exact mean turn empty or
// null, while its mean text is still written as the result holds it.
bool shown(const BombSeriesResult& result, const Figure& figure) {
  return !figure.isTotal || result.includeRepairCost;
}

// Exact means are whole tenths: "3.2" is the value itself, not a rounding.
std::string tenthsText(std::int64_t tenths) {
  // 32 gives "3.2" and 4 gives "0.4". The count must not be negative, or the remainder would put a
  // second minus sign behind the point.
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::vector<std::string> figureCells(const BombSeriesResult& result, const Figure& figure,
                                     std::size_t slot, bool exact) {
  // The margin is worked out from the exact standard deviation, so the result needs its exact odds
  // even when no exact column is asked for.
  const FigureOdds& odds = result.exact[slot].*figure.odds;
  std::vector<std::string> cells{result.texts[slot].*figure.text, "", ""};
  if (shown(result, figure)) {
    cells[1] = "±" + fixedText(meanMargin(odds.standardDeviation(), result.state.Runs), 3);
    cells[2] = tenthsText(odds.meanTenths);
  }
  // The exact cell is last, so dropping it leaves the two cells per figure that the header has
  // without options.exact.
  if (!exact) cells.pop_back();
  return cells;
}

void printForPeople(std::ostream& out, const SimOptions& options, const BombSeriesResult& result) {
  out << "Strategic bombardment: " << result.state.Runs << " runs, seed " << result.seed << '\n';
  printSettings(out, options);
  out << '\n';
  std::vector<Align> alignment{Align::left, Align::right, Align::right, Align::left};
  // One entry per column, in step with the header and figureCells: three figures would make 4 + 3
  // x 3 = 13 columns with the exact means and 4 + 3 x 2 = 10 without.
  alignment.insert(alignment.end(), std::size(kFigures) * (options.exact ? 3 : 2), Align::right);
  TextTable table(alignment);
  std::vector<std::string> header{"Row", "SF", "Fac", "Intercepted"};
  for (const Figure& figure : kFigures) {
    header.insert(header.end(), {figure.name, "±95 %"});
    if (options.exact) header.push_back("exact");
  }
  table.addRow(header);
  const auto addLine = [&](std::vector<std::string> row, std::size_t slot) {
    for (const Figure& figure : kFigures) {
      const auto cells = figureCells(result, figure, slot, options.exact);
      row.insert(row.end(), cells.begin(), cells.end());
    }
    table.addRow(row);
  };
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = result.state.targets[row - 1];
    addLine({std::to_string(row), std::to_string(target.SF), std::to_string(target.Fac),
             target.Intercepted ? "yes" : "no"},
            row);
  }
  addLine({"Total", "", "", ""}, kTotalSlot);
  table.print(out);
}

Json figuresJson(const BombSeriesResult& result, std::size_t slot) {
  Json line = Json::object();
  for (const Figure& figure : kFigures) {
    const std::int32_t sum = (result.state.*figure.sums)[slot];
    line[figure.sumKey] = shown(result, figure) ? Json(sum) : Json(nullptr);
  }
  for (const Figure& figure : kFigures) {
    line[std::string("mean_") + figure.key] = result.texts[slot].*figure.text;
  }
  return line;
}

// The mean goes in as mean() returns it, not through tenthsText as in the other two layouts.
Json exactJson(const BombSeriesResult& result, std::size_t slot) {
  Json line = Json::object();
  for (const Figure& figure : kFigures) {
    line[figure.key] =
        shown(result, figure) ? Json((result.exact[slot].*figure.odds).mean()) : Json(nullptr);
  }
  return line;
}

void printJson(std::ostream& out, const SimOptions& options, const BombSeriesResult& result) {
  Json rows = Json::array();
  Json exactRows = Json::array();
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = result.state.targets[row - 1];
    Json line{
        {"row", row}, {"SF", target.SF}, {"Fac", target.Fac}, {"Intercepted", target.Intercepted}};
    line.update(figuresJson(result, row));
    rows.push_back(line);
    // Gathered on each pass, but put into the document only if options.exact is set. These entries
    // carry no row number: their order ties them to the rows.
    exactRows.push_back(exactJson(result, row));
  }
  Json document{{"runs", result.state.Runs},
                {"seed", result.seed},
                {"settings", settingsJson(options)},
                {"rows", rows},
                {"total", figuresJson(result, kTotalSlot)}};
  if (options.exact) {
    document["exact"] = Json{{"rows", exactRows}, {"total", exactJson(result, kTotalSlot)}};
  }
  out << document.dump(2) << '\n';
}

// The header and printLine build their columns in the same groups: runs and seed, settings, target
// cells, sums, means, then exact means. A change to one group must be made in both places, or the
// values slide under the wrong names.
void printCsv(std::ostream& out, const SimOptions& options, const BombSeriesResult& result) {
  std::vector<std::string> header{"runs", "seed"};
  for (const ValueFlag* flag : listedSettings(options)) header.push_back(settingKey(*flag));
  header.insert(header.end(), {"row", "SF", "Fac", "Intercepted"});
  for (const Figure& figure : kFigures) header.push_back(figure.sumKey);
  for (const Figure& figure : kFigures) header.push_back(std::string("mean_") + figure.key);
  if (options.exact) {
    for (const Figure& figure : kFigures) header.push_back(std::string("exact_") + figure.key);
  }
  printCsvLine(out, header);
  const auto printLine = [&](std::vector<std::string> row, std::size_t slot) {
    std::vector<std::string> line{std::to_string(result.state.Runs), std::to_string(result.seed)};
    for (const ValueFlag* flag : listedSettings(options)) line.push_back(flag->show(options));
    line.insert(line.end(), row.begin(), row.end());
    for (const Figure& figure : kFigures) {
      // An empty field, not a missing one, keeps the later columns in place.
      line.push_back(shown(result, figure) ? std::to_string((result.state.*figure.sums)[slot])
                                           : "");
    }
    for (const Figure& figure : kFigures) line.push_back(result.texts[slot].*figure.text);
    if (options.exact) {
      for (const Figure& figure : kFigures) {
        line.push_back(
            shown(result, figure) ? tenthsText((result.exact[slot].*figure.odds).meanTenths) : "");
      }
    }
    printCsvLine(out, line);
  };
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = result.state.targets[row - 1];
    printLine({std::to_string(row), std::to_string(target.SF), std::to_string(target.Fac),
               std::to_string(target.Intercepted)},
              row);
  }
  printLine({"total", "", "", ""}, kTotalSlot);
}

}  // namespace

void printBombardment(std::ostream& out, const SimOptions& options,
                      const BombSeriesResult& result) {
  switch (options.format) {
    case OutputFormat::json: return printJson(out, options, result);
    case OutputFormat::csv: return printCsv(out, options, result);
    case OutputFormat::people: return printForPeople(out, options, result);
  }
}

}  // namespace quellstone::report
