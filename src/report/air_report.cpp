/*
 * Writes finished air combat results to a stream as tables for people, as JSON or as CSV.
 * printAirCombat picks the writer by options.format; the table writers gather text cells from
 * figureCells and hand them to a TextTable, while the JSON and CSV writers read the tallies by
 * index and take a result's settings through optionsOf. Without the sweep, people and JSON get the
 * first result alone, so the results must not be empty. The exact figures follow the results' own
 * exact odds, but the CSV header follows options.exact, so the two have to agree.
 */
#include "air_report.h"

#include <string>
#include <string_view>

#include "air_outcomes.h"
#include "report_common.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// The options a single result was played with: under the sweep, its own CV.
SimOptions optionsOf(const SimOptions& options, const AirSeriesResult& result) {
  // Clearing the sweep flag makes the copy describe a plain run at this CV, so the settings listed
  // from it are the result's own and not those of the whole sweep.
  SimOptions one = options;
  one.air = result.settings;
  one.sweepCombatValue = false;
  return one;
}

// A counter's cells: the window's figure, the margin and, asked for, the exact value.
std::vector<std::string> figureCells(const AirSeriesResult& result, TallyIndex index) {
  const std::int32_t runs = result.settings.runs;
  const std::int32_t count = tally(result.tallies, index);
  // Shares and margins are fractions, hence the factor 100: a margin of 0.0123 is formatted as
  // 1.23. There are two cells, or three with exact odds, and figureHeader and columns must keep to
  // the same number.
  std::vector<std::string> cells{TallyText(count, runs),
                                 "±" + fixedText(100 * shareMargin(count, runs), 2) + " %"};
  if (result.exact) cells.push_back(fixedText(100 * result.exact->probability(index), 3) + " %");
  return cells;
}

std::vector<std::string> figureHeader(std::string_view name, bool exact) {
  std::vector<std::string> cells{std::string(name), "±95 %"};
  if (exact) cells.push_back("exact");
  return cells;
}

// Adds the right-aligned figure columns after the leading ones: one leading column and 2 figures
// make 1 + 2 * 3 = 7 columns with the exact values and 1 + 2 * 2 = 5 without.
std::vector<Align> columns(std::vector<Align> alignment, std::size_t figures, bool exact) {
  alignment.insert(alignment.end(), figures * (exact ? 3 : 2), Align::right);
  return alignment;
}

void append(std::vector<std::string>& row, const std::vector<std::string>& cells) {
  row.insert(row.end(), cells.begin(), cells.end());
}

// Runs and seed are read from the first result and stand for all of them; the settings are the
// options as given, not those of one result.
void printHeading(std::ostream& out, const SimOptions& options, const AirSeriesResult& first) {
  out << "Air combat" << (options.sweepCombatValue ? ", every CV " + combatValueRange() : "")
      << ": " << first.settings.runs << " runs, seed " << first.seed << '\n';
  printSettings(out, options);
  out << '\n';
}

void printOneForPeople(std::ostream& out, const SimOptions& options,
                       const AirSeriesResult& result) {
  printHeading(out, options, result);
  const bool exact = result.exact.has_value();
  TextTable table(columns({Align::left}, 2, exact));
  std::vector<std::string> header{"Result"};
  append(header, figureHeader("Active side", exact));
  append(header, figureHeader("Inactive side", exact));
  table.addRow(header);
  for (const OutcomeRow& outcome : kOutcomeRows) {
    std::vector<std::string> row{outcome.label};
    append(row, figureCells(result, outcome.active));
    append(row, figureCells(result, outcome.inactive));
    table.addRow(row);
  }
  // Each side's four counters add up to the runs; a checksum has no margin.
  const auto sumCells = [&](std::int32_t sum) {
    // The blanks fill the margin and exact columns, so that the second side's sum lands under its
    // own count.
    std::vector<std::string> cells{TallyText(sum, result.settings.runs), ""};
    if (exact) cells.push_back("");
    return cells;
  };
  std::vector<std::string> checksum{"Checksum"};
  append(checksum, sumCells(result.tallies.activeSum()));
  append(checksum, sumCells(result.tallies.inactiveSum()));
  table.addRow(checksum);
  table.print(out);
}

// With the sweep, one table per side, one line per CV.
void printSweepSide(std::ostream& out, const std::vector<AirSeriesResult>& results, bool active) {
  // The first result decides the columns of the whole table, so either all results carry exact
  // odds or none does.
  const bool exact = results.front().exact.has_value();
  const auto side = [&](const OutcomeRow& outcome) {
    return active ? outcome.active : outcome.inactive;
  };
  // The columns below are headed by the short tally names alone, so this line first pairs each
  // name with the wording of its outcome.
  out << (active ? "Active side" : "Inactive side");
  for (const OutcomeRow& outcome : kOutcomeRows) {
    out << (&outcome == kOutcomeRows ? ": " : ", ") << kTallyNames[side(outcome)] << " "
        << outcome.label;
  }
  out << '\n';
  TextTable table(columns({Align::right}, 4, exact));
  std::vector<std::string> header{"CV"};
  for (const OutcomeRow& outcome : kOutcomeRows) {
    append(header, figureHeader(kTallyNames[side(outcome)], exact));
  }
  table.addRow(header);
  for (const AirSeriesResult& result : results) {
    std::vector<std::string> row{std::to_string(result.settings.combatValue)};
    for (const OutcomeRow& outcome : kOutcomeRows) {
      append(row, figureCells(result, side(outcome)));
    }
    table.addRow(row);
  }
  table.print(out);
}

void printSweepForPeople(std::ostream& out, const SimOptions& options,
                         const std::vector<AirSeriesResult>& results) {
  printHeading(out, options, results.front());
  printSweepSide(out, results, true);
  out << '\n';
  printSweepSide(out, results, false);
}

Json airJson(const SimOptions& options, const AirSeriesResult& result) {
  Json object{{"runs", result.settings.runs},
              {"seed", result.seed},
              {"settings", settingsJson(optionsOf(options, result))}};
  Json tallies = Json::object();
  // The position is cast straight to TallyIndex, so kTallyNames has to list the names in the order
  // of that enum.
  for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
    tallies[kTallyNames[i]] = tally(result.tallies, static_cast<TallyIndex>(i));
  }
  object["tallies"] = tallies;
  // Without exact odds the key is left out altogether, not set to null.
  if (result.exact) {
    Json exact = Json::object();
    for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
      exact[kTallyNames[i]] = result.exact->probability(static_cast<TallyIndex>(i));
    }
    object["exact"] = exact;
  }
  return object;
}

void printJson(std::ostream& out, const SimOptions& options,
               const std::vector<AirSeriesResult>& results) {
  Json document = Json::array();
  for (const AirSeriesResult& result : results) document.push_back(airJson(options, result));
  // The sweep prints the array even if it holds one result; a single run prints its object with no
  // array around it.
  out << (options.sweepCombatValue ? document : document.front()).dump(2) << '\n';
}

void printCsv(std::ostream& out, const SimOptions& options,
              const std::vector<AirSeriesResult>& results) {
  std::vector<std::string> header{"runs", "seed"};
  // The setting columns are named from the first result, while each line below lists the flags of
  // its own; they line up only as long as listedSettings picks the same flags for each result.
  for (const ValueFlag* flag : listedSettings(optionsOf(options, results.front()))) {
    header.push_back(settingKey(*flag));
  }
  for (const std::string_view name : kTallyNames) header.emplace_back(name);
  if (options.exact) {
    for (const std::string_view name : kTallyNames) header.push_back("exact_" + std::string(name));
  }
  printCsvLine(out, header);
  for (const AirSeriesResult& result : results) {
    const SimOptions one = optionsOf(options, result);
    std::vector<std::string> line{std::to_string(result.settings.runs),
                                  std::to_string(result.seed)};
    // The value is read from this result's copy of the options, which is how the CV changes from
    // line to line.
    for (const ValueFlag* flag : listedSettings(one)) line.push_back(flag->show(one));
    for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
      line.push_back(std::to_string(tally(result.tallies, static_cast<TallyIndex>(i))));
    }
    if (result.exact) {
      for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
        line.push_back(shortestText(result.exact->probability(static_cast<TallyIndex>(i))));
      }
    }
    printCsvLine(out, line);
  }
}

}  // namespace

void printAirCombat(std::ostream& out, const SimOptions& options,
                    const std::vector<AirSeriesResult>& results) {
  switch (options.format) {
    case OutputFormat::json: return printJson(out, options, results);
    case OutputFormat::csv: return printCsv(out, options, results);
    case OutputFormat::people:
      if (options.sweepCombatValue) return printSweepForPeople(out, options, results);
      return printOneForPeople(out, options, results.front());
  }
}

}  // namespace quellstone::report
