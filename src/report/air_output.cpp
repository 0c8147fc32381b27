/*
 * Renders played air combat series as text tables, JSON, CSV, tab-separated copy text and the
 * page's views. Nearly every layout walks kOutcomeRows and kSides and reaches a counter through
 * the side's member pointer, which keeps rows and sides in one order. printAirCombat chooses among
 * the printed forms, where exact chances appear only if the results carry them. airCopyText, in
 * contrast, needs them to be there. airChartView takes settings instead of a result and works out
 * the odds itself for each combat value.
 */
#include "air_output.h"

#include <string>
#include <string_view>

#include "figure_texts.h"
#include "flags.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kResultTitle = "Result";
constexpr std::string_view kCvTitle = "CV";

// Ties a side's names and page key to the column of OutcomeRow that holds its counters: the row
// "Aborted" gives kAA through `active` and kDA through `inactive`.
struct Side {
  SideNames names;
  std::string_view key;  // in the page's view and chart
  TallyIndex OutcomeRow::*counter;
};

// The active side has to stay first: the checksum code places activeSum() before inactiveSum() and
// takes kSides[0] for the active side.
constexpr std::array<Side, 2> kSides{{
    {kActiveSideNames, "active", &OutcomeRow::active},
    {kInactiveSideNames, "inactive", &OutcomeRow::inactive},
}};

// The options a single result was played with: under the sweep, its own CV.
SimOptions optionsOf(const SimOptions& options, const AirSeriesResult& result) {
  // Works on a copy, so the caller's options keep their sweep flag. With the flag cleared and the
  // result's settings put in, the copy describes one series at one CV.
  SimOptions one = options;
  one.air = result.settings;
  one.sweepCombatValue = false;
  return one;
}

// ---- For people

// A counter's cells: the window's figure, the margin and, asked for, the exact value.
std::vector<std::string> figureCells(const AirSeriesResult& result, TallyIndex index) {
  // The margin and the share both depend on the result's own run count, so it is read from its
  // settings and not from the options.
  const std::int32_t runs = result.settings.runs;
  const std::int32_t count = tally(result.tallies, index);
  std::vector<std::string> cells{TallyText(count, runs),
                                 shareMarginText(count, runs, Telling::table)};
  if (result.exact) cells.push_back(chanceText(result.exact->probability(index), Telling::table));
  return cells;
}

// Has to yield as many cells as figureCells, in the same order, or the titles would stand over the
// wrong columns.
std::vector<std::string> figureHeader(std::string_view name, bool exact) {
  std::vector<std::string> cells{std::string(name), std::string(kMarginTitle)};
  if (exact) cells.emplace_back(kExactTitle);
  return cells;
}

// The given alignment covers the leading columns; each figure then adds two, or three with the
// exact value. Two sides with exact values make 1 + 2 * 3 = 7 columns, and a sweep's four outcomes
// without them 1 + 4 * 2 = 9.
std::vector<Align> columns(std::vector<Align> alignment, std::size_t figures, bool exact) {
  alignment.insert(alignment.end(), figures * (exact ? 3 : 2), Align::right);
  return alignment;
}

void append(std::vector<std::string>& row, const std::vector<std::string>& cells) {
  row.insert(row.end(), cells.begin(), cells.end());
}

// Under the sweep the runs and the seed shown are those of the first result, and the range of
// combat values stands in the title.
void printHeading(TextOut& out, const SimOptions& options, const AirSeriesResult& first) {
  out << "Air combat" << (options.sweepCombatValue ? ", every CV " + combatValueRange() : "")
      << ": " << first.settings.runs << " runs, seed " << first.seed << '\n';
  printSettings(out, options);
  out << '\n';
}

void printOneForPeople(TextOut& out, const SimOptions& options, const AirSeriesResult& result) {
  printHeading(out, options, result);
  // Settled once for the whole table, since the column count, the header and the checksum's
  // padding must all agree with it.
  const bool exact = result.exact.has_value();
  TextTable table(columns({Align::left}, kSides.size(), exact));
  std::vector<std::string> header{std::string(kResultTitle)};
  for (const Side& side : kSides) append(header, figureHeader(side.names.name, exact));
  table.addRow(header);
  for (const OutcomeRow& outcome : kOutcomeRows) {
    std::vector<std::string> row{outcome.label};
    for (const Side& side : kSides) append(row, figureCells(result, outcome.*side.counter));
    table.addRow(row);
  }
  // Each side's four counters add up to the runs; a checksum has no margin.
  const auto sumCells = [&](std::int32_t sum) {
    // The empty cells keep the inactive side's sum under its own columns: one in place of the
    // margin and, with exact values, one more.
    std::vector<std::string> cells{TallyText(sum, result.settings.runs), ""};
    if (exact) cells.emplace_back();
    return cells;
  };
  std::vector<std::string> checksum{std::string(kChecksumLabel)};
  append(checksum, sumCells(result.tallies.activeSum()));
  append(checksum, sumCells(result.tallies.inactiveSum()));
  table.addRow(checksum);
  table.print(out);
}

// With the sweep, one table per side, one line per CV.
void printSweepSide(TextOut& out, const std::vector<AirSeriesResult>& results, const Side& side) {
  // Needs at least one result. The first one decides on the exact columns for every line, so the
  // results must either all carry exact odds or all lack them.
  const bool exact = results.front().exact.has_value();
  out << side.names.name;
  for (const OutcomeRow& outcome : kOutcomeRows) {
    // The first row, known by its address, follows the side's name with a colon and the others
    // follow a comma. This legend explains the short counter names that head the columns below.
    out << (&outcome == kOutcomeRows.data() ? ": " : ", ") << kTallyNames[outcome.*side.counter]
        << " " << outcome.label;
  }
  out << '\n';
  // The leading column holds combat values, so it is aligned right like the figures, unlike the
  // outcome labels of the single table.
  TextTable table(columns({Align::right}, kOutcomeRows.size(), exact));
  std::vector<std::string> header{std::string(kCvTitle)};
  for (const OutcomeRow& outcome : kOutcomeRows) {
    append(header, figureHeader(kTallyNames[outcome.*side.counter], exact));
  }
  table.addRow(header);
  for (const AirSeriesResult& result : results) {
    std::vector<std::string> row{std::to_string(result.settings.combatValue)};
    for (const OutcomeRow& outcome : kOutcomeRows) {
      append(row, figureCells(result, outcome.*side.counter));
    }
    table.addRow(row);
  }
  table.print(out);
}

// The heading is printed once for both tables, from the first result, so `results` must not be
// empty.
void printSweepForPeople(TextOut& out, const SimOptions& options,
                         const std::vector<AirSeriesResult>& results) {
  printHeading(out, options, results.front());
  printSweepSide(out, results, kSides[0]);
  out << '\n';
  printSweepSide(out, results, kSides[1]);
}

// ---- JSON and CSV

Json airJson(const SimOptions& options, const AirSeriesResult& result) {
  // The settings go through optionsOf so that, under the sweep, each object tells the combat value
  // it was played at.
  Json object{{"runs", result.settings.runs},
              {"seed", result.seed},
              {"settings", settingsJson(optionsOf(options, result))}};
  Json tallies = Json::object();
  for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
    // One index serves for both the name and the counter, so kTallyNames has to keep the order of
    // TallyIndex.
    tallies[kTallyNames[i]] = tally(result.tallies, static_cast<TallyIndex>(i));
  }
  object["tallies"] = tallies;
  // Without exact odds the key "exact" is absent, not null or empty.
  if (result.exact) {
    Json exact = Json::object();
    for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
      exact[kTallyNames[i]] = result.exact->probability(static_cast<TallyIndex>(i));
    }
    object["exact"] = exact;
  }
  return object;
}

void printJson(TextOut& out, const SimOptions& options,
               const std::vector<AirSeriesResult>& results) {
  Json document = Json::array();
  for (const AirSeriesResult& result : results) document.push_back(airJson(options, result));
  // The sweep prints the array and a single series the bare object inside it, so a reader of one
  // result has no array to unwrap. front() needs that one result to exist.
  out << (options.sweepCombatValue ? document : document.front()).dump(2) << '\n';
}

// The header's exact columns follow options.exact while each line's follow the result's own odds,
// so the two must agree for the cells to line up.
void printCsv(TextOut& out, const SimOptions& options,
              const std::vector<AirSeriesResult>& results) {
  std::vector<std::string> header{"runs", "seed"};
  // The setting columns are named from the first result alone. The lines below list their settings
  // through the same optionsOf, and must list the same ones in the same order.
  for (const ValueFlag* flag : listedSettings(optionsOf(options, results.front()))) {
    header.push_back(settingKey(*flag));
  }
  for (const std::string_view name : kTallyNames) header.emplace_back(name);
  if (options.exact) {
    // The prefix keeps these columns apart from the counters, which bear the same names: "AX2" is
    // a count and "exact_AX2" a chance.
    for (const std::string_view name : kTallyNames) header.push_back("exact_" + std::string(name));
  }
  printCells(out, header, ',');
  for (const AirSeriesResult& result : results) {
    const SimOptions one = optionsOf(options, result);
    std::vector<std::string> line{std::to_string(result.settings.runs),
                                  std::to_string(result.seed)};
    // The value is read from `one`, not from `options`, so each line of a sweep shows its own
    // combat value.
    for (const ValueFlag* flag : listedSettings(one)) line.push_back(flag->show(one));
    for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
      line.push_back(std::to_string(tally(result.tallies, static_cast<TallyIndex>(i))));
    }
    if (result.exact) {
      for (std::size_t i = 0; i < kTallyNames.size(); ++i) {
        line.push_back(shortestText(result.exact->probability(static_cast<TallyIndex>(i))));
      }
    }
    printCells(out, line, ',');
  }
}

// ---- The page

Json figureJson(const FigureTexts& texts) {
  // All three keys are written even where a text is empty, so the page finds the same shape in
  // every cell.
  return Json{{"sampled", texts.sampled}, {"margin", texts.margin}, {"exact", texts.exact}};
}

Json sideJson(const AirSeriesResult& result, TallyIndex index) {
  const std::int32_t runs = result.settings.runs;
  const std::int32_t count = tally(result.tallies, index);
  FigureTexts share{sampledShareText(count, runs, Telling::table),
                    shareMarginText(count, runs, Telling::table), ""};
  // Until this point the exact text is empty, and it stays so for a result without exact odds.
  if (result.exact) share.exact = chanceText(result.exact->probability(index), Telling::table);
  return Json{{"count", count}, {"share", figureJson(share)}};
}

// Each side's counters add up to the runs: a checksum has no margin and no exact value.
Json checksumJson(std::int32_t sum, std::int32_t runs) {
  return Json{{"count", sum},
              {"share", figureJson({sampledShareText(sum, runs, Telling::table), "", ""})}};
}

Json sidesJson() {
  Json sides = Json::array();
  for (const Side& side : kSides) {
    sides.push_back({{"key", side.key}, {"caption", side.names.aircraft}});
  }
  return sides;
}

}  // namespace

// Each format returns from its own case. `results` needs at least one entry, and without the sweep
// the table for people shows only the first.
void printAirCombat(TextOut& out, const SimOptions& options,
                    const std::vector<AirSeriesResult>& results) {
  switch (options.format) {
    case OutputFormat::json: return printJson(out, options, results);
    case OutputFormat::csv: return printCsv(out, options, results);
    case OutputFormat::people:
      if (options.sweepCombatValue) return printSweepForPeople(out, options, results);
      return printOneForPeople(out, options, results.front());
  }
}

// The options are rebuilt from the result alone, so the heading and the command at the end
// describe the series that was played, whatever the caller has chosen since. The result must carry
// its exact odds, because each outcome's line reads them without a test.
std::string airCopyText(const AirSeriesResult& result) {
  SimOptions options;
  options.command = Command::air;
  options.air = result.settings;
  options.seed = result.seed;
  const std::int32_t runs = result.settings.runs;
  TextOut out;
  printCopyHeading(out, "air combat", options);
  std::vector<std::string> header{std::string(kResultTitle)};
  for (const Side& side : kSides) {
    // Each side takes four cells: count, share, margin and exact chance. The outcome lines and the
    // checksum below must add four as well, which makes 1 + 2 * 4 = 9 cells in a line.
    header.insert(header.end(), {std::string(side.names.name), "%", std::string(kMarginTitle),
                                 std::string(kExactTitle) + " %"});
  }
  printCells(out, header, '\t');
  for (const OutcomeRow& outcome : kOutcomeRows) {
    std::vector<std::string> line{outcome.label};
    for (const Side& side : kSides) {
      const TallyIndex index = outcome.*side.counter;
      const std::int32_t count = tally(result.tallies, index);
      const FigureTexts share =
          shareTexts(count, runs, result.exact->probability(index), Telling::note);
      line.insert(line.end(), {std::to_string(count), share.sampled, share.margin, share.exact});
    }
    printCells(out, line, '\t');
  }
  std::vector<std::string> checksum{std::string(kChecksumLabel)};
  // The sums come in the order of kSides, and the two empty texts hold the places of the margin
  // and the exact chance.
  for (const std::int32_t sum : {result.tallies.activeSum(), result.tallies.inactiveSum()}) {
    checksum.insert(checksum.end(),
                    {std::to_string(sum), sampledShareText(sum, runs, Telling::note), "", ""});
  }
  printCells(out, checksum, '\t');
  printCopyCommand(out, options);
  return out.str();
}

Json airView(const AirSeriesResult& result) {
  Json rows = Json::array();
  for (const OutcomeRow& outcome : kOutcomeRows) {
    Json row{{"outcome", outcome.label}};
    // Cells are stored under the side's key, the same one that "sides" lists, so the page can go
    // from a column to its cell by that key.
    for (const Side& side : kSides) row[side.key] = sideJson(result, outcome.*side.counter);
    rows.push_back(row);
  }
  const std::int32_t runs = result.settings.runs;
  // The checksum is a last row of the same shape as the outcomes, with its label as the outcome,
  // so it needs no separate handling in "rows".
  rows.push_back(Json{{"outcome", kChecksumLabel},
                      {kSides[0].key, checksumJson(result.tallies.activeSum(), runs)},
                      {kSides[1].key, checksumJson(result.tallies.inactiveSum(), runs)}});
  return Json{{"tool", commandName(Command::air)},
              {"runs", runs},
              {"seed", result.seed},
              {"titles",
               {{"outcome", kResultTitle},
                {"count", "Count"},
                {"share", "Share"},
                {"margin", kMarginTitle},
                {"exact", "Exact"}}},
              {"sides", sidesJson()},
              {"rows", rows}};
}

Json airChartView(AirCombatSettings settings) {
  // Every third combat value from the lowest is labelled on the axis, and the highest.
  constexpr std::int32_t kLabelEvery = 3;
  constexpr std::array<double, 5> kChanceTicks{0.0, 0.25, 0.5, 0.75, 1.0};
  // Has to be read before the loop, which overwrites settings.combatValue at every step; read
  // later, it would no longer be the caller's choice.
  const std::int32_t chosen = settings.combatValue;
  // A combat value as the axis and the readout tell it: "-3", "0", "+3".
  const auto valueText = [](std::int32_t cv) {
    // to_string brings the minus sign itself, so only values above zero need a sign added, and 0
    // stays bare.
    return std::string(cv > 0 ? "+" : "").append(std::to_string(cv));
  };
  Json outcomes = Json::array();
  for (const OutcomeRow& outcome : kOutcomeRows) outcomes.push_back(outcome.label);
  Json points = Json::array();
  Json ticks = Json::array();
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    settings.combatValue = cv;
    // Worked out once per combat value, outside the loop over the sides, as one set of odds
    // answers for both.
    const AirCombatOdds odds = exactAirCombatOdds(settings);
    Json point{{"cv", cv}, {"text", valueText(cv)}, {"labels", Json::object()}};
    for (const Side& side : kSides) {
      // "CV +1 (chosen): Destroyed - pilot killed 16.7 %, Destroyed - pilot survives 16.3 %, ..."
      std::string label =
          std::string(kCvTitle) + " " + valueText(cv) + (cv == chosen ? " (chosen)" : "") + ": ";
      Json chances = Json::array();
      for (const OutcomeRow& outcome : kOutcomeRows) {
        const double chance = odds.probability(outcome.*side.counter);
        // The same text goes into the point and into the readout, so the two cannot differ in
        // rounding.
        const std::string text = chanceText(chance, Telling::chart);
        chances.push_back({{"chance", chance}, {"text", text}});
        if (&outcome != &kOutcomeRows.front()) label += ", ";
        label.append(outcome.label).append(" ").append(text);
      }
      point[side.key] = chances;
      point["labels"][side.key] = label;
    }
    points.push_back(point);
    // The distance from the lowest value decides, not the value itself: with a lowest of -9, a CV
    // of 6 gives 15 % 3 = 0 and is labelled, while 7 gives 1 and is not.
    if ((cv - kMinCombatValue) % kLabelEvery == 0 || cv == kMaxCombatValue) {
      ticks.push_back({{"cv", cv}, {"text", valueText(cv)}});
    }
  }
  Json chanceTicks = Json::array();
  for (const double chance : kChanceTicks) {
    chanceTicks.push_back({{"chance", chance}, {"text", chanceText(chance, Telling::axis)}});
  }
  return Json{{"axis", valueFlag(Command::air, kCvFlag)->label},
              {"valueName", kCvTitle},
              {"chosen", chosen},
              {"outcomes", outcomes},
              {"sides", sidesJson()},
              {"points", points},
              {"ticks", ticks},
              {"chanceTicks", chanceTicks}};
}

}  // namespace quellstone::report
