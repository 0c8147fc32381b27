/*
 * Works out what one bombardment run destroys from the settings alone and presents it as tables,
 * CSV, JSON, page data and the window's notes. Each route starts with a RunDistribution from
 * runOf, or from a single row for the notes, and distributionOf then draws one figure's
 * distribution from it. The percentiles are computed in one place, percentilesOf, and handed on in
 * the order of kPercentiles. Apart from the notes, the outputs ask shown whether a figure applies
 * to the settings, and differ in whether a hidden one is dropped, noted or null.
 */
#include "bomb_distribution.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "figure_texts.h"
#include "flags.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// One percentile with its names for both kinds of reader; the quantile is what
// FigureDistribution::percentile is asked for.
struct Percentile {
  Quantile quantile;
  const char* key;   // in JSON
  const char* name;  // in a sentence
};

// The order matters: Percentiles holds its values by position in this table, kMedianPercentile
// points at the second entry, and the sentences and table rows follow the same sequence.
constexpr std::array<Percentile, 3> kPercentiles{{
    {kTenthPercentile, "p10", "10th percentile"},
    {kMedian, "median", "median"},
    {kNinetiethPercentile, "p90", "90th percentile"},
}};

constexpr const Percentile& kMedianPercentile = kPercentiles[1];
constexpr std::string_view kMeanName = "mean";
constexpr std::string_view kDeviationName = "standard deviation";

// The figures that the chart draws: the factories, a handful of values at
// most, are left to the table.
constexpr std::array<std::string_view, 2> kChartedFigures{"points", "total"};

// The chart labels the values of k at steps of the first of these that leaves
// at most kMostTicks steps.
constexpr std::array<int, 6> kTickSteps{1, 2, 5, 10, 20, 50};
// Counts steps, not labels: 8 steps from 0 carry 9 labels.
constexpr int kMostTicks = 8;
// Chances as fractions of 1; the page gets this axis once, for all panels together.
constexpr std::array<double, 5> kChanceTicks{0.0, 0.25, 0.5, 0.75, 1.0};

// The figure holds a pointer to the member function of RunDistribution that yields its
// distribution, so callers can loop over kBombFigures without telling the figures apart.
FigureDistribution distributionOf(const RunDistribution& run, const BombFigure& figure) {
  return (run.*figure.distribution)();
}

RunDistribution runOf(const BombardmentSettings& settings) {
  return RunDistribution::ofRun(settings.targets, settings.allowFactoryDestruction);
}

// A figure's values of k at kPercentiles, in their order.
using Percentiles = std::array<int, kPercentiles.size()>;

Percentiles percentilesOf(const FigureDistribution& figure) {
  Percentiles values{};
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    values[i] = figure.percentile(kPercentiles[i].quantile);
  }
  return values;
}

// "Mean 14.9, standard deviation 4.60, 10th percentile 9, median 15, 90th percentile 21"
std::string summaryLine(const FigureDistribution& figure) {
  // The mean and the deviation are formatted from the odds, while the percentiles are whole values
  // of k and need no rounding.
  std::string line = capitalized(kMeanName) + " " + exactMeanText(figure.odds()) + ", " +
                     std::string(kDeviationName) + " " + deviationText(figure.odds());
  const Percentiles values = percentilesOf(figure);
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    line += ", " + std::string(kPercentiles[i].name) + " " + std::to_string(values[i]);
  }
  return line;
}

// The mark of a value that is one of the percentiles: " (median)".
std::string markOf(const Percentiles& values, int k) {
  std::string names;
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    // Percentiles can fall on the same k when the spread is narrow, so the search goes on after a
    // match: with the values 0, 0 and 3, k = 0 gives " (10th percentile, median)" and k = 1 gives
    // an empty text.
    if (values[i] != k) continue;
    names += (names.empty() ? "" : ", ") + std::string(kPercentiles[i].name);
  }
  return names.empty() ? "" : " (" + names + ")";
}

// {"p10": 9, "median": 15, "p90": 21} into a JSON object.
void addPercentiles(Json& json, const Percentiles& values) {
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) json[kPercentiles[i].key] = values[i];
}

// ---- For people and CSV

void printFigureForPeople(TextOut& out, const FigureDistribution& figure) {
  TextTable table({Align::right, Align::right, Align::right});
  table.addRow({"k", "P(= k)", "P(>= k)"});
  // The highest value is included, so a figure that can only be 0 still gets one line.
  for (int k = 0; k <= figure.highest(); ++k) {
    table.addRow({std::to_string(k), boundedChanceText(figure.probability(k), Telling::table),
                  boundedChanceText(figure.atLeast(k), Telling::table)});
  }
  table.print(out);
  out << summaryLine(figure) << '\n';
}

void printCsv(TextOut& out, const BombardmentSettings& settings) {
  printCells(out, {"figure", "k", "p", "atLeast"}, ',');
  const RunDistribution run = runOf(settings);
  for (const BombFigure& figure : kBombFigures) {
    // A hidden figure has no lines at all here, so a reader of the CSV must not count on finding
    // each key.
    if (!shown(settings, figure)) continue;
    const FigureDistribution distribution = distributionOf(run, figure);
    for (int k = 0; k <= distribution.highest(); ++k) {
      // The chances are written by shortestText, not in the bounded wording that people see, so
      // that a program can read them as numbers.
      printCells(out,
                 {figure.key, std::to_string(k), shortestText(distribution.probability(k)),
                  shortestText(distribution.atLeast(k))},
                 ',');
    }
  }
}

// ---- JSON

Json figureJson(const FigureDistribution& figure) {
  Json values = Json::array();
  for (int k = 0; k <= figure.highest(); ++k) {
    values.push_back({{"k", k}, {"p", figure.probability(k)}, {"atLeast", figure.atLeast(k)}});
  }
  // The percentiles are added beside the mean and the deviation in the same object, not nested
  // under a key of their own.
  Json json{{"mean", figure.mean()}, {"sd", figure.standardDeviation()}};
  addPercentiles(json, percentilesOf(figure));
  json["values"] = values;
  return json;
}

// The rows as a series' JSON starts each of its own.
Json targetsJson(const BombardmentSettings& settings) {
  Json rows = Json::array();
  // Rows count from 1 for the reader, while the targets are stored from 0.
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = settings.targets[row - 1];
    rows.push_back({{"row", row},
                    {"SF", target.SF},
                    {"Fac", target.Fac},
                    {"Intercepted", target.Intercepted}});
  }
  return rows;
}

// ---- The page

Json ticksJson(int highest) {
  // The largest step is the fallback when even it leaves too many steps, which happens from a
  // highest value of 450 on, as 450 / 50 = 9.
  int step = kTickSteps.back();
  for (const int candidate : kTickSteps) {
    // The whole-number division gives the steps that fit: for a highest value of 44, 44 / 2 = 22
    // is too many but 44 / 5 = 8 fits, so the labels are 0, 5, ... 40 and the end itself has none.
    if (highest / candidate <= kMostTicks) {
      step = candidate;
      break;
    }
  }
  Json ticks = Json::array();
  for (int k = 0; k <= highest; k += step) ticks.push_back({{"k", k}, {"text", std::to_string(k)}});
  return ticks;
}

Json panelJson(const BombFigure& figure, const FigureDistribution& distribution) {
  const Percentiles percentiles = percentilesOf(distribution);
  Json values = Json::array();
  for (int k = 0; k <= distribution.highest(); ++k) {
    const double atLeast = distribution.atLeast(k);
    // The label is a full sentence for one point of the chart, closed by the mark if k is a
    // percentile; at the median it ends in "of runs (median)".
    values.push_back({{"k", k},
                      {"atLeast", atLeast},
                      {"label", std::string(figure.name) + ", at least " + std::to_string(k) +
                                    ": " + boundedChanceText(atLeast, Telling::chart) + " of runs" +
                                    markOf(percentiles, k)}});
  }
  Json panel{{"key", figure.key}, {"caption", figure.name}};
  addPercentiles(panel, percentiles);
  panel["ticks"] = ticksJson(distribution.highest());
  panel["values"] = values;
  return panel;
}

Json chanceTicksJson() {
  Json ticks = Json::array();
  for (const double chance : kChanceTicks) {
    ticks.push_back({{"chance", chance}, {"text", chanceText(chance, Telling::axis)}});
  }
  return ticks;
}

// A column per figure shown and a line per measure of its spread: narrow
// enough for a phone.
Json tableJson(const BombardmentSettings& settings, const RunDistribution& run) {
  // The table is built sideways: each list is one line that starts with its name, and each figure
  // shown adds one cell to every list. Skipping a figure therefore has to skip all of them, or the
  // columns would shift.
  std::vector<std::string> titles{"Destroyed"};
  std::vector<std::string> mean{capitalized(kMeanName)};
  std::vector<std::string> deviation{capitalized(kDeviationName)};
  std::vector<std::vector<std::string>> percentiles;
  for (const Percentile& percentile : kPercentiles) {
    percentiles.push_back({capitalized(percentile.name)});
  }
  for (const BombFigure& figure : kBombFigures) {
    if (!shown(settings, figure)) continue;
    const FigureDistribution distribution = distributionOf(run, figure);
    titles.emplace_back(figure.name);
    mean.push_back(exactMeanText(distribution.odds()));
    deviation.push_back(deviationText(distribution.odds()));
    const Percentiles values = percentilesOf(distribution);
    for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
      percentiles[i].push_back(std::to_string(values[i]));
    }
  }
  // The titles name the figures, so the order of the lines is set here alone: mean, deviation,
  // then the percentiles as in kPercentiles.
  Json rows = Json::array({mean, deviation});
  for (const auto& line : percentiles) rows.push_back(line);
  return {{"caption", "Exact spread per run"}, {"titles", titles}, {"rows", rows}};
}

}  // namespace

std::string capitalized(std::string_view words) {
  std::string text(words);
  // The cast comes first because toupper is undefined for a negative char. A first character that
  // is no letter stays as it is, as in "10th percentile".
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void printDistributionForPeople(TextOut& out, const BombardmentSettings& settings) {
  const RunDistribution run = runOf(settings);
  for (const BombFigure& figure : kBombFigures) {
    // The name is printed before the check, so a hidden figure still has its heading, with the
    // note in place of the table.
    out << '\n' << figure.name << '\n';
    if (!shown(settings, figure)) {
      out << kRepairCostLeftOutNote << '\n';
      continue;
    }
    printFigureForPeople(out, distributionOf(run, figure));
  }
}

Json distributionJson(const BombardmentSettings& settings) {
  const RunDistribution run = runOf(settings);
  Json json = Json::object();
  for (const BombFigure& figure : kBombFigures) {
    // A hidden figure keeps its key with null, so the object has the same keys under any settings.
    json[figure.key] = shown(settings, figure) ? figureJson(distributionOf(run, figure)) : nullptr;
  }
  return json;
}

void printBombDistribution(TextOut& out, const SimOptions& options) {
  switch (options.format) {
    case OutputFormat::json:
      out << Json{{"settings", settingsJson(options)},
                  {"rows", targetsJson(options.bomb)},
                  {"distribution", distributionJson(options.bomb)}}
                 .dump(2)
          << '\n';
      return;
    case OutputFormat::csv: return printCsv(out, options.bomb);
    case OutputFormat::people:
      out << "Strategic bombardment: " << kDistributionTitle << '\n';
      printTargetRowsAndSettings(out, options);
      printDistributionForPeople(out, options.bomb);
      return;
  }
}

Json distributionView(const BombardmentSettings& settings) {
  // One run distribution serves both the panels and the table, so the two describe the same
  // settings.
  const RunDistribution run = runOf(settings);
  Json panels = Json::array();
  for (const BombFigure& figure : kBombFigures) {
    // The keys are compared as string_view, by their characters and not by their addresses.
    const bool charted = std::find(kChartedFigures.begin(), kChartedFigures.end(), figure.key) !=
                         kChartedFigures.end();
    if (charted && shown(settings, figure)) {
      panels.push_back(panelJson(figure, distributionOf(run, figure)));
    }
  }
  // The hint and the legend spell out the 10th and 90th percentiles in words; a change to
  // kPercentiles has to be carried over here by hand.
  return {{"heading", "Chance of destroying at least k"},
          {"hint",
           "Worked out exactly from the dice for the settings as they stand, without a series. "
           "The band holds 8 of 10 runs, from the 10th to the 90th percentile; the line marks the "
           "median. Point at a value, or move along them with the arrow keys."},
          {"legend",
           {{{"key", "spread"}, {"label", "10th to 90th percentile"}},
            {{"key", "median"}, {"label", capitalized(kMedianPercentile.name)}}}},
          {"axis", "k, destroyed in one run"},
          {"chanceTicks", chanceTicksJson()},
          {"panels", panels},
          {"table", tableJson(settings, run)}};
}

// Fills a note for every figure without asking shown, so whoever displays them decides which
// apply.
SpreadNotes spreadNotes(const BombardmentSettings& settings) {
  SpreadNotes notes;
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    // Slot 0 is the whole run and must be told apart first: the slot is unsigned, so slot - 1
    // would wrap around to a huge index. Slot 1 reads targets[0].
    const RunDistribution run =
        slot == 0
            ? runOf(settings)
            : RunDistribution::ofRow(settings.targets[slot - 1], settings.allowFactoryDestruction);
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      notes[slot][f] = spreadNote(distributionOf(run, kBombFigures[f]));
    }
  }
  return notes;
}

}  // namespace quellstone::report
