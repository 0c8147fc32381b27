/*
 * Works out the exact distribution of one bombardment run and shapes it for the command line, the
 * page and the window. Settings become a SpreadGrid through gridOf, which holds each figure's
 * distribution, percentiles and shown flag; the printing and JSON code then reads grids and rolls
 * no dice. SpreadSection and SpreadComparison fill their grids on construction, so their text,
 * JSON and CSV rest on the same numbers. distributionView makes its grids anew on each call, and
 * spreadNotes makes one per row besides the whole run's.
 */
#include "bomb_spread.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "chart_axes.h"
#include "figure_texts.h"
#include "flags.h"
#include "run_shown.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// An entry's position in kPercentiles is also its position in a figure's Percentiles, so the loops
// below pair a value with its key and name by index alone.
struct Percentile {
  Quantile quantile;
  const char* key;   // in JSON
  const char* name;  // in a sentence
};

// Keep the order: kMedianPercentile takes entry 1, and kSpreadMeasures takes entries 0 to 2 by
// number. The length follows the Percentiles type, so an entry too many does not compile.
constexpr std::array<Percentile, std::tuple_size_v<Percentiles>> kPercentiles{{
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

// Fills the distribution and percentiles of a figure even when it is not shown. Readers that must
// leave a figure out have to ask its shown flag, since the numbers alone do not tell.
SpreadGrid gridOf(const RunDistribution& run, const BombardmentSettings& settings) {
  SpreadGrid grid;
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    SpreadFigure& figure = grid[f];
    figure.shown = kBombFigures[f].shownWith(settings);
    // The table holds a pointer to a member function of RunDistribution, so each figure picks its
    // own distribution out of the same run.
    figure.distribution = (run.*kBombFigures[f].distribution)();
    for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
      figure.percentiles[i] = figure.distribution.percentile(kPercentiles[i].quantile);
    }
  }
  return grid;
}

// "Mean 14.9, standard deviation 4.60, 10th percentile 9, median 15, 90th percentile 21"
std::string summaryLine(const SpreadFigure& figure) {
  const FigureOdds odds = figure.distribution.odds();
  std::string line = capitalized(kMeanName) + " " + exactMeanText(odds) + ", " +
                     std::string(kDeviationName) + " " + deviationText(odds);
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    line += ", " + std::string(kPercentiles[i].name) + " " + std::to_string(figure.percentiles[i]);
  }
  return line;
}

// The mark of a value that is one of the percentiles: " (median)".
std::string markOf(const Percentiles& values, int k) {
  // Percentiles can fall on the same k in a narrow spread. With the values 0, 0 and 1, k = 0 gives
  // " (10th percentile, median)", k = 1 gives " (90th percentile)" and k = 2 gives an empty text.
  std::string names;
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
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

void printFigureForPeople(TextOut& out, const SpreadFigure& figure) {
  const FigureDistribution& distribution = figure.distribution;
  TextTable table({Align::right, Align::right, Align::right});
  table.addRow({"k", "P(= k)", "P(>= k)"});
  // The bound is included, so the largest reachable value has its own line, and a figure whose
  // highest is 0 still gets the line for k = 0.
  for (int k = 0; k <= distribution.highest(); ++k) {
    table.addRow({std::to_string(k), boundedChanceText(distribution.probability(k), Telling::table),
                  boundedChanceText(distribution.atLeast(k), Telling::table)});
  }
  table.print(out);
  out << summaryLine(figure) << '\n';
}

void printGridForPeople(TextOut& out, const SpreadGrid& grid) {
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    out << '\n' << kBombFigures[f].name << '\n';
    // The name is already out by now, so a figure left out keeps its heading and has the note in
    // place of its table.
    if (!grid[f].shown) {
      out << kRepairCostLeftOutNote << '\n';
      continue;
    }
    printFigureForPeople(out, grid[f]);
  }
}

void printCsv(TextOut& out, const SpreadGrid& grid) {
  printCells(out, {"figure", "k", "p", "atLeast"}, ',');
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    // Here a figure left out gives no lines at all, not even a note, so that every line under the
    // header has its four cells.
    if (!grid[f].shown) continue;
    const FigureDistribution& distribution = grid[f].distribution;
    for (int k = 0; k <= distribution.highest(); ++k) {
      printCells(out,
                 {kBombFigures[f].key, std::to_string(k), shortestText(distribution.probability(k)),
                  shortestText(distribution.atLeast(k))},
                 ',');
    }
  }
}

// ---- JSON

Json figureJson(const SpreadFigure& figure) {
  const FigureDistribution& distribution = figure.distribution;
  Json values = Json::array();
  for (int k = 0; k <= distribution.highest(); ++k) {
    values.push_back(
        {{"k", k}, {"p", distribution.probability(k)}, {"atLeast", distribution.atLeast(k)}});
  }
  // Mean and deviation come straight from the distribution, not by way of odds() as the printed
  // summary line takes them.
  Json json{{"mean", distribution.mean()}, {"sd", distribution.standardDeviation()}};
  addPercentiles(json, figure.percentiles);
  json["values"] = values;
  return json;
}

Json gridJson(const SpreadGrid& grid) {
  Json json = Json::object();
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    // The key is written either way, so a reader finds each figure and tells a left out one by its
    // null.
    json[kBombFigures[f].key] = grid[f].shown ? figureJson(grid[f]) : nullptr;
  }
  return json;
}

// Keeps the grid and not the settings: the work is done once, in the constructor, and a later
// change to the caller's settings does not reach the section.
class SpreadSection : public SetupSection {
 public:
  explicit SpreadSection(const BombardmentSettings& settings) : m_grid(spreadGrid(settings)) {}

  std::string key() const override { return "distribution"; }
  std::string title() const override { return std::string(kDistributionTitle); }

  void printBody(TextOut& out) const override { printGridForPeople(out, m_grid); }
  Json json() const override { return gridJson(m_grid); }
  // The qualification is needed: inside the class, plain printCsv finds this member, which hides
  // the function of the same name that takes a grid.
  void printCsv(TextOut& out) const override { report::printCsv(out, m_grid); }

 private:
  SpreadGrid m_grid;
};

// ---- Two setups side by side

// One figure of A and of B, each where its setup shows it.
struct ComparedFigure {
  // Borrowed pointers into the two grids, null for a side that does not show the figure. Every use
  // must check for null or rely on both() having been asked first.
  const SpreadFigure* a;
  const SpreadFigure* b;

  bool shown() const { return a || b; }
  bool both() const { return a && b; }
  // k from 0 to the largest that either reaches.
  int highest() const {
    // A missing side counts as 0. If A reaches 12 and B reaches 9, the tables run to 12, so B's
    // distribution is also asked for k = 10 to 12, beyond its own highest.
    return std::max(a ? a->distribution.highest() : 0, b ? b->distribution.highest() : 0);
  }
};

// The result points into a and b, so both grids must outlive it; a temporary grid must not be
// passed here.
ComparedFigure comparedFigure(const SpreadGrid& a, const SpreadGrid& b, std::size_t f) {
  return {a[f].shown ? &a[f] : nullptr, b[f].shown ? &b[f] : nullptr};
}

// A side's chance of k, or "-" for a side that does not show the figure; and B - A.
std::string chanceCell(const SpreadFigure* side, double (FigureDistribution::*chance)(int) const,
                       int k) {
  // The chance is passed as a pointer to member, probability or atLeast, so that one function
  // fills both kinds of column.
  if (!side) return std::string(kNoFigure);
  return boundedChanceText((side->distribution.*chance)(k), Telling::table);
}

std::string chanceChangeCell(const ComparedFigure& figure,
                             double (FigureDistribution::*chance)(int) const, int k) {
  // With one side missing there is no difference to tell: taking the missing chance as 0 would
  // pass off the other side's whole chance as a change.
  if (!figure.both()) return std::string(kNoFigure);
  // Subtracts the chances themselves and not their texts, so the cell need not equal the
  // difference of the two rounded cells beside it.
  return chanceChangeText((figure.b->distribution.*chance)(k) -
                          (figure.a->distribution.*chance)(k));
}

// A measure of a figure's spread: its text for one side and for B - A.
struct SpreadMeasure {
  // The two members below are plain function pointers, so a lambda stored in them must not capture
  // anything.
  std::string name;
  std::string (*text)(const SpreadFigure& figure);
  std::string (*change)(const SpreadFigure& a, const SpreadFigure& b);
};

// The index is a template argument because a plain function pointer cannot carry it: each index
// makes a function of its own.
template <std::size_t index>
std::string percentileText(const SpreadFigure& figure) {
  return std::to_string(figure.percentiles[index]);
}

// B less A, as in the other changes: a median of 9 in A and 12 in B hands 3 to signedText.
template <std::size_t index>
std::string percentileChangeText(const SpreadFigure& a, const SpreadFigure& b) {
  return signedText(b.percentiles[index] - a.percentiles[index]);
}

// The order here is the order of the lines in the comparison's second table and in the page's
// table. The percentiles are written out one by one, as template arguments must be constants; a
// further percentile lengthens the array and needs its own line here, or its function pointers
// stay null.
const std::array<SpreadMeasure, 2 + kPercentiles.size()> kSpreadMeasures{{
    {capitalized(kMeanName),
     [](const SpreadFigure& f) { return exactMeanText(f.distribution.odds()); },
     [](const SpreadFigure& a, const SpreadFigure& b) {
       // Subtracted in whole tenths, the unit odds() holds: means of 14.9 and 16.3 are 149 and
       // 163, a change of 14 tenths.
       return meanChangeText(b.distribution.odds().meanTenths - a.distribution.odds().meanTenths);
     }},
    {capitalized(kDeviationName),
     [](const SpreadFigure& f) { return deviationText(f.distribution.odds()); },
     [](const SpreadFigure& a, const SpreadFigure& b) {
       // Deviations have to be subtracted as such, since the difference of two variances does not
       // give it: variances of 25 and 16 have deviations 5 and 4, which differ by 1, not by the
       // root of 9.
       return deviationChangeText(b.distribution.standardDeviation() -
                                  a.distribution.standardDeviation());
     }},
    {capitalized(kPercentiles[0].name), percentileText<0>, percentileChangeText<0>},
    {capitalized(kPercentiles[1].name), percentileText<1>, percentileChangeText<1>},
    {capitalized(kPercentiles[2].name), percentileText<2>, percentileChangeText<2>},
}};

// Meant for a figure that at least one side shows, which printBody checks first; with neither it
// would print lines of dashes.
void printComparedFigure(TextOut& out, const ComparedFigure& figure) {
  TextTable table(std::vector<Align>(7, Align::right));
  table.addRow({"k", "P(= k) A", "P(= k) B", "B - A", "P(>= k) A", "P(>= k) B", "B - A"});
  for (int k = 0; k <= figure.highest(); ++k) {
    table.addRow({std::to_string(k), chanceCell(figure.a, &FigureDistribution::probability, k),
                  chanceCell(figure.b, &FigureDistribution::probability, k),
                  chanceChangeCell(figure, &FigureDistribution::probability, k),
                  chanceCell(figure.a, &FigureDistribution::atLeast, k),
                  chanceCell(figure.b, &FigureDistribution::atLeast, k),
                  chanceChangeCell(figure, &FigureDistribution::atLeast, k)});
  }
  table.print(out);
  // The measures need a table of their own, as they have three figures to a line where the chances
  // have six beside k.
  TextTable measures({Align::left, Align::right, Align::right, Align::right});
  measures.addRow({"", "A", "B", "B - A"});
  const auto textOf = [](const SpreadFigure* side, const SpreadMeasure& measure) {
    return side ? measure.text(*side) : std::string(kNoFigure);
  };
  for (const SpreadMeasure& measure : kSpreadMeasures) {
    // change takes references, so both() must be asked before the pointers are followed; the
    // conditional evaluates only the branch it chooses.
    measures.addRow(
        {measure.name, textOf(figure.a, measure), textOf(figure.b, measure),
         figure.both() ? measure.change(*figure.a, *figure.b) : std::string(kNoFigure)});
  }
  measures.print(out);
}

// B - A of a figure: of its mean, deviation and percentiles, and of each k's chances.
Json figureChangeJson(const ComparedFigure& figure) {
  // Follows both pointers unchecked: the caller must have made sure of both().
  const FigureDistribution& a = figure.a->distribution;
  const FigureDistribution& b = figure.b->distribution;
  Json values = Json::array();
  for (int k = 0; k <= figure.highest(); ++k) {
    values.push_back({{"k", k},
                      {"p", b.probability(k) - a.probability(k)},
                      {"atLeast", b.atLeast(k) - a.atLeast(k)}});
  }
  Json json{{"mean", b.mean() - a.mean()}, {"sd", b.standardDeviation() - a.standardDeviation()}};
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    json[kPercentiles[i].key] = figure.b->percentiles[i] - figure.a->percentiles[i];
  }
  json["values"] = values;
  return json;
}

// CSV cells of a side's chance, empty for a side that does not show the figure.
std::string csvChance(const SpreadFigure* side, double (FigureDistribution::*chance)(int) const,
                      int k) {
  return side ? shortestText((side->distribution.*chance)(k)) : "";
}

// Holds both grids and pairs their figures afresh on each call. The pairs point into m_a and m_b
// and are not stored, so a copy of the object would not be left pointing into another's grids.
class SpreadComparison : public SetupSection {
 public:
  SpreadComparison(const BombardmentSettings& a, const BombardmentSettings& b)
      : m_a(spreadGrid(a)), m_b(spreadGrid(b)) {}

  std::string key() const override { return "distribution"; }
  std::string title() const override { return std::string(kDistributionTitle) + ", A against B"; }

  void printBody(TextOut& out) const override {
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      const ComparedFigure figure = comparedFigure(m_a, m_b, f);
      out << '\n' << kBombFigures[f].name << '\n';
      // The note stands only when neither setup shows the figure. If one does, the table is
      // printed with dashes for the other side.
      if (!figure.shown()) {
        out << kRepairCostLeftOutNote << '\n';
        continue;
      }
      printComparedFigure(out, figure);
    }
  }

  Json json() const override {
    Json json = Json::object();
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      const ComparedFigure figure = comparedFigure(m_a, m_b, f);
      // Stricter than the printed form: this object holds nothing but differences, so a figure
      // that just one setup shows is null here, though it has a table there.
      json[kBombFigures[f].key] = figure.both() ? figureChangeJson(figure) : Json(nullptr);
    }
    return json;
  }

  void printCsv(TextOut& out) const override {
    printCells(out,
               {"figure", "k", "a_p", "a_atLeast", "b_p", "b_atLeast", "difference_p",
                "difference_atLeast"},
               ',');
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      const ComparedFigure figure = comparedFigure(m_a, m_b, f);
      if (!figure.shown()) continue;
      for (int k = 0; k <= figure.highest(); ++k) {
        const auto change = [&](double (FigureDistribution::*chance)(int) const) {
          // An empty std::string and not a bare "", because the returns of a lambda without a
          // stated type must agree in type.
          if (!figure.both()) return std::string();
          return shortestText((figure.b->distribution.*chance)(k) -
                              (figure.a->distribution.*chance)(k));
        };
        // The cells follow the header: both chances of A, both of B, then both differences. The
        // printed table groups them by kind of chance instead, so the two orders must not be mixed
        // up.
        printCells(out,
                   {kBombFigures[f].key, std::to_string(k),
                    csvChance(figure.a, &FigureDistribution::probability, k),
                    csvChance(figure.a, &FigureDistribution::atLeast, k),
                    csvChance(figure.b, &FigureDistribution::probability, k),
                    csvChance(figure.b, &FigureDistribution::atLeast, k),
                    change(&FigureDistribution::probability), change(&FigureDistribution::atLeast)},
                   ',');
      }
    }
  }

 private:
  SpreadGrid m_a;
  SpreadGrid m_b;
};

// ---- The page

// The first run of a series that destroyed at least k of the figure, as a link names it.
Json firstRunOfferJson(std::size_t figure, int k) {
  // The link's text and its label are both made from this one choice, so they cannot name
  // different runs.
  const RunChoice choice{RunChoice::Kind::bound, 1, kNoTally, figure, k};
  return {{"show", runChoiceText(choice)}, {"label", firstRunOfferText(choice)}};
}

// B's panel, with A's chance of at least k beside each of B's in a comparison,
// where A shows the figure: k then goes as far as either reaches.
Json panelJson(std::size_t f, const SpreadFigure& spread, const SpreadFigure* pinned,
               bool comparing) {
  const BombFigure& figure = kBombFigures[f];
  const FigureDistribution& distribution = spread.distribution;
  // The pinned setup stands as A and this one as B. A null pinned counts as 0, which leaves B's
  // own highest; with A reaching 12 and B 9 the panel has 13 values, 0 to 12.
  const int highest = ComparedFigure{pinned, &spread}.highest();
  Json values = Json::array();
  for (int k = 0; k <= highest; ++k) {
    const double atLeast = distribution.atLeast(k);
    std::string label = std::string(figure.name) + ", at least " + std::to_string(k) + ": " +
                        boundedChanceText(atLeast, Telling::chart) + " of runs" +
                        markOf(spread.percentiles, k);
    Json value{{"k", k}, {"atLeast", atLeast}};
    // comparing and pinned tell different things. Outside a comparison the value has no "pinned"
    // key; in one where A does not show the figure, the key is there as null and the label's note
    // has a dash.
    if (comparing) {
      const std::optional<double> pinnedAtLeast =
          pinned ? std::optional(pinned->distribution.atLeast(k)) : std::nullopt;
      value["pinned"] = pinnedAtLeast ? Json(*pinnedAtLeast) : Json(nullptr);
      label += pinnedNote(pinnedAtLeast ? boundedChanceText(*pinnedAtLeast, Telling::chart)
                                        : std::string(kNoFigure));
    }
    value["label"] = label;
    value["run"] = firstRunOfferJson(f, k);
    values.push_back(value);
  }
  Json panel{{"key", figure.key}, {"caption", figure.name}};
  addPercentiles(panel, spread.percentiles);
  // The ticks span the same range as the values, so A's bars beyond B's highest still stand over
  // the axis.
  panel["ticks"] = valueTicksJson(0, highest);
  panel["values"] = values;
  return panel;
}

// A column per figure that a setup shows and a line per measure of its
// spread, in a comparison a line of A's and one of B's: narrow enough for a phone.
Json tableJson(const SpreadGrid& grid, const SpreadGrid* pinned) {
  // One line of the table: which measure to tell, and from which setup's grid. The grid is
  // borrowed and used only within this call.
  struct Line {
    std::string title;
    std::string (*text)(const SpreadFigure& figure);
    const SpreadGrid* grid;
  };
  std::vector<Line> lines;
  for (const SpreadMeasure& measure : kSpreadMeasures) {
    if (!pinned) {
      lines.push_back({measure.name, measure.text, &grid});
      continue;
    }
    // A's line comes directly before B's for each measure, which makes ten lines of the five
    // measures.
    lines.push_back({measure.name + ", A", measure.text, pinned});
    lines.push_back({measure.name + ", B", measure.text, &grid});
  }
  std::vector<std::string> titles{"Destroyed"};
  std::vector<std::vector<std::string>> rows;
  // Each row starts with its title, and rows[l] belongs to lines[l] from here on; the columns are
  // then appended figure by figure, which keeps every row as long as the titles.
  for (const Line& line : lines) rows.push_back({line.title});
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    // A column stays if either setup shows the figure; the other setup's cells then get a dash
    // below.
    if (!grid[f].shown && !(pinned && (*pinned)[f].shown)) continue;
    titles.emplace_back(kBombFigures[f].name);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const SpreadFigure& figure = (*lines[l].grid)[f];
      rows[l].push_back(figure.shown ? lines[l].text(figure) : std::string(kNoFigure));
    }
  }
  return {{"caption", "Exact spread per run"}, {"titles", titles}, {"rows", rows}};
}

// The keys are compared as string views, by their characters and not by address.
bool charted(const BombFigure& figure) {
  return std::find(kChartedFigures.begin(), kChartedFigures.end(), figure.key) !=
         kChartedFigures.end();
}

}  // namespace

// The settings count twice: the targets and the factory rule shape the distribution, while gridOf
// asks them again for which figures are shown.
SpreadGrid spreadGrid(const BombardmentSettings& settings) {
  return gridOf(RunDistribution::ofRun(settings.targets, settings.allowFactoryDestruction),
                settings);
}

std::unique_ptr<SetupSection> spreadSection(const BombardmentSettings& settings) {
  return std::make_unique<SpreadSection>(settings);
}

std::unique_ptr<SetupSection> spreadComparison(const BombardmentSettings& a,
                                               const BombardmentSettings& b) {
  return std::make_unique<SpreadComparison>(a, b);
}

Json distributionView(const BombardmentSettings& settings, const BombardmentSettings* pinned) {
  const SpreadGrid grid = spreadGrid(settings);
  // Kept in a local until the end, because the panels and the table are given pointers into it.
  const std::optional<SpreadGrid> pinnedGrid =
      pinned ? std::optional(spreadGrid(*pinned)) : std::nullopt;
  Json panels = Json::array();
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    // B alone decides on the panels: a total that only the pinned setup shows gets no panel, yet
    // tableJson still gives it a column.
    if (!charted(kBombFigures[f]) || !grid[f].shown) continue;
    const SpreadFigure* pinnedFigure =
        pinnedGrid && (*pinnedGrid)[f].shown ? &(*pinnedGrid)[f] : nullptr;
    // The last argument lets panelJson tell a figure that A does not show from there being no
    // comparison, since pinnedFigure is null in both cases.
    panels.push_back(panelJson(f, grid[f], pinnedFigure, pinned != nullptr));
  }
  std::string hint =
      "Worked out exactly from the dice for the settings as they stand, without a series. The "
      "band holds 8 of 10 runs, from the 10th to the 90th percentile; the line marks the median. ";
  if (pinned) {
    hint += "Beside each of B's bars stands A's, the setup pinned; the band and the line are B's. ";
  }
  hint += "Point at a value, or move along them with the arrow keys.";
  Json view{{"heading", "Chance of destroying at least k"},
            {"hint", hint},
            {"legend",
             {{{"key", "spread"}, {"label", "10th to 90th percentile"}},
              {{"key", "median"}, {"label", capitalized(kMedianPercentile.name)}}}},
            {"axis", "k, destroyed in one run"},
            {"chanceTicks", chanceTicksJson()},
            {"panels", panels},
            {"table", tableJson(grid, pinnedGrid ? &*pinnedGrid : nullptr)}};
  if (pinned) view["bars"] = comparedSetupsJson();
  return view;
}

// Slots count from the totals at 0, while settings.targets counts rows from 0, so slot 3 reads
// targets[2]. The total slot has to branch off before the subtraction, which would wrap round for
// slot 0.
SpreadNotes spreadNotes(const BombardmentSettings& settings) {
  SpreadNotes notes;
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    const SpreadGrid grid = slot == kTotalSlot
                                ? spreadGrid(settings)
                                : gridOf(RunDistribution::ofRow(settings.targets[slot - 1],
                                                                settings.allowFactoryDestruction),
                                         settings);
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      // The shown flag is not asked here, so a note is also written for a total that the settings
      // leave out.
      notes[slot][f] = spreadNote(grid[f].distribution);
    }
  }
  return notes;
}

}  // namespace quellstone::report
