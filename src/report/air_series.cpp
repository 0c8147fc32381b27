/*
 * Turns air combat series results into grids of counts and exact chances, and writes those grids
 * in the forms the front ends need. airSeriesGrid is the one place here that reads the raw
 * tallies; the tables for people, JSON, CSV, the clipboard text and the page's view all work from
 * what it fills in. The command line's answer keeps its grids and prints them on request, while
 * airCopyText and airView build one for a single result and use it at once. A grid's rows follow
 * kOutcomeRows with the checksum last, and the printers rely on that order.
 */
#include "air_series.h"

#include <string>
#include <string_view>

#include "figure_texts.h"
#include "flags.h"
#include "series_progress.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kResultTitle = "Result";
constexpr std::string_view kRunHint =
    "Choose an outcome to show a run like this: the first run of the series that ended so, die "
    "by die.";
// The page's titles of a share and of its exact chance, whose figures carry their unit.
constexpr std::string_view kShareTitle = "Share";
constexpr std::string_view kExactChanceTitle = "Exact";

// A cell's share of the runs, its margin and its exact chance, as told there.
FigureTexts shareCellTexts(const AirSeriesGrid& grid, const AirGridRow& row, std::size_t side,
                           Telling telling) {
  const AirCell& cell = row.cells[side];
  FigureTexts texts{sampledShareText(cell.count, grid.runs, telling), "", ""};
  // The checksum stops here with its margin and exact texts empty, so callers can lay out the same
  // cells for it as for an outcome.
  if (row.isChecksum()) return texts;
  texts.margin = shareMarginText(cell.count, grid.runs, telling);
  // Where no exact chance was worked out the text stays empty, which keeps it apart from a chance
  // of zero.
  if (cell.exact) texts.exact = chanceText(*cell.exact, telling);
  return texts;
}

// The grid's counters by side, in the order of their names: AX2 ... AC, DX2 ... DC.
template <class Visit>
void forEachCounter(const AirSeriesGrid& grid, Visit visit) {
  // The side is the outer loop, so one side's counters come out together before the other's.
  // Skipping the checksum also keeps kNoTally away from the visitors that look the counter up in
  // kTallyNames.
  for (std::size_t side = 0; side < kAirSides.size(); ++side) {
    for (const AirGridRow& row : grid.rows) {
      if (!row.isChecksum()) visit(row.counters[side], row.cells[side]);
    }
  }
}

// ---- For people

// A cell as a table tells it: the window's figure, the margin and, asked for, the exact value.
std::vector<std::string> peopleCells(const AirSeriesGrid& grid, const AirGridRow& row,
                                     std::size_t side) {
  const FigureTexts texts = shareCellTexts(grid, row, side, Telling::table);
  // The first cell comes from TallyText, not from the sampled text; only the margin and exact
  // texts of shareCellTexts are used here.
  std::vector<std::string> cells{TallyText(row.cells[side].count, grid.runs), texts.margin};
  // This depends on the grid and not on the cell's own value, so the checksum gets an empty cell
  // and its line stays as wide as the header.
  if (grid.exact) cells.push_back(texts.exact);
  return cells;
}

// Must yield as many cells as peopleCells does for the same grid, or titles and figures no longer
// line up.
std::vector<std::string> figureHeader(std::string_view name, bool exact) {
  std::vector<std::string> cells{std::string(name), std::string(kMarginTitle)};
  if (exact) cells.emplace_back(kExactTitle);
  return cells;
}

// Adds the right-aligned columns after the leading ones given, two or three for each group that
// figureHeader titles. One series with two sides and exact odds gets 1 + 2 * 3 = 7 columns, and
// without the odds 1 + 2 * 2 = 5.
std::vector<Align> columns(std::vector<Align> alignment, std::size_t figures, bool exact) {
  alignment.insert(alignment.end(), figures * (exact ? 3 : 2), Align::right);
  return alignment;
}

void append(std::vector<std::string>& row, const std::vector<std::string>& cells) {
  row.insert(row.end(), cells.begin(), cells.end());
}

// A setup without a seed is told as seed 0, here as in the JSON, the CSV and the page's view.
void printHeading(TextOut& out, const AirSeriesGrid& first, bool sweep) {
  out << commandTitle(Command::air) << (sweep ? ", every CV " + combatValueRange() : "") << ": "
      << seriesSize(first.runs, first.setup.seed.value_or(0)) << '\n';
  printSettings(out, first.setup, sweep);
  out << '\n';
}

void printOneForPeople(TextOut& out, const AirSeriesGrid& grid) {
  printHeading(out, grid, false);
  TextTable table(columns({Align::left}, kAirSides.size(), grid.exact));
  std::vector<std::string> header{std::string(kResultTitle)};
  for (const AirSide& side : kAirSides) append(header, figureHeader(side.names.name, grid.exact));
  table.addRow(header);
  for (const AirGridRow& row : grid.rows) {
    std::vector<std::string> line{std::string(row.label)};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      append(line, peopleCells(grid, row, side));
    }
    table.addRow(line);
  }
  table.print(out);
  out << marginNoteLine(grid.runs);
}

// With the sweep, one table per side, one line per CV.
void printSweepSide(TextOut& out, const std::vector<AirSeriesGrid>& grids, std::size_t side) {
  // The first grid decides the header and the number of columns, while the lines below follow
  // their own grids. The grids must therefore agree on whether they carry exact odds, and there
  // must be at least one.
  const AirSeriesGrid& first = grids.front();
  out << outcomeKey(kAirSides[side]) << '\n';
  TextTable table(columns({Align::right}, kOutcomeRows.size(), first.exact));
  std::vector<std::string> header{std::string(kCvTitle)};
  // Only the outcomes are walked, so a sweep's tables show no checksum. The index o fits both
  // lists because airSeriesGrid fills the rows in the order of kOutcomeRows.
  for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
    append(header, figureHeader(kTallyNames[first.rows[o].counters[side]], first.exact));
  }
  table.addRow(header);
  for (const AirSeriesGrid& grid : grids) {
    std::vector<std::string> line{std::to_string(grid.setup.air.combatValue)};
    for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
      append(line, peopleCells(grid, grid.rows[o], side));
    }
    table.addRow(line);
  }
  table.print(out);
}

void printSweepForPeople(TextOut& out, const std::vector<AirSeriesGrid>& grids) {
  printHeading(out, grids.front(), true);
  for (std::size_t side = 0; side < kAirSides.size(); ++side) {
    if (side > 0) out << '\n';
    printSweepSide(out, grids, side);
  }
  // One note serves both sides' tables and takes its runs from the first grid, so it holds for the
  // sweep only if all CVs were run equally often.
  out << marginNoteLine(grids.front().runs);
}

// ---- JSON and CSV

Json seriesJson(const AirSeriesGrid& grid) {
  Json object{{"runs", grid.runs},
              {"seed", grid.setup.seed.value_or(0)},
              {"settings", settingsJson(grid.setup)}};
  Json tallies = Json::object();
  forEachCounter(grid, [&](TallyIndex counter, const AirCell& cell) {
    tallies[kTallyNames[counter]] = cell.count;
  });
  object["tallies"] = tallies;
  // airSeriesGrid sets this flag and the cells' exact values from the same result, so with the
  // flag on, the outcome cells hold a value and can be read without a check.
  if (grid.exact) {
    Json exact = Json::object();
    forEachCounter(grid, [&](TallyIndex counter, const AirCell& cell) {
      exact[kTallyNames[counter]] = *cell.exact;
    });
    object["exact"] = exact;
  }
  return object;
}

// The header and the lines are built in the same order: runs, seed, listed settings, counts, exact
// chances. A column added to one must be added to the other at the same place, or figures end up
// under the wrong names.
void printCsv(TextOut& out, const std::vector<AirSeriesGrid>& grids) {
  const AirSeriesGrid& first = grids.front();
  std::vector<std::string> header{"runs", "seed"};
  for (const ValueFlag* flag : listedSettings(first.setup)) header.push_back(settingKey(*flag));
  forEachCounter(first, [&](TallyIndex counter, const AirCell&) {
    header.emplace_back(kTallyNames[counter]);
  });
  if (first.exact) {
    forEachCounter(first, [&](TallyIndex counter, const AirCell&) {
      header.push_back("exact_" + std::string(kTallyNames[counter]));
    });
  }
  printCells(out, header, ',');
  for (const AirSeriesGrid& grid : grids) {
    std::vector<std::string> line{std::to_string(grid.runs),
                                  std::to_string(grid.setup.seed.value_or(0))};
    for (const ValueFlag* flag : listedSettings(grid.setup)) line.push_back(flag->show(grid.setup));
    forEachCounter(
        grid, [&](TallyIndex, const AirCell& cell) { line.push_back(std::to_string(cell.count)); });
    if (grid.exact) {
      forEachCounter(grid, [&](TallyIndex, const AirCell& cell) {
        line.push_back(shortestText(*cell.exact));
      });
    }
    printCells(out, line, ',');
  }
}

// Holds its own grids, so printing does not go back to the results they were made from. It needs
// at least one grid, since the forms read the first without checking.
class AirSeriesAnswer : public Answer {
 public:
  AirSeriesAnswer(std::vector<AirSeriesGrid> grids, bool sweep, Attachments attachments)
      : m_grids(std::move(grids)), m_sweep(sweep), m_attachments(std::move(attachments)) {}

  void printForPeople(TextOut& out) const override {
    if (m_sweep) return printSweepForPeople(out, m_grids);
    printOneForPeople(out, m_grids.front());
    printAttachmentsForPeople(out, m_attachments);
  }

  Json json() const override {
    // The flag decides the document's shape, not the number of grids: a sweep is an array even
    // with a single CV, and one series is a bare object, which gives the attachments a place for
    // their keys.
    if (!m_sweep) {
      Json object = seriesJson(m_grids.front());
      addAttachmentsToJson(object, m_attachments);
      return object;
    }
    Json document = Json::array();
    for (const AirSeriesGrid& grid : m_grids) document.push_back(seriesJson(grid));
    return document;
  }

  // The qualifier is needed because inside the class the plain name finds this member, which hides
  // the namespace's function of that name.
  void printCsv(TextOut& out) const override { report::printCsv(out, m_grids); }

 private:
  std::vector<AirSeriesGrid> m_grids;
  bool m_sweep;
  Attachments m_attachments;  // of a single series only
};

// ---- The page

// The first run of the series that ended so, where one did: the link names it by its counter.
Json runOfferJson(const AirGridRow& row, std::size_t side) {
  // A count of 0 leaves no run to show, and the checksum's kNoTally must not reach the kTallyNames
  // lookup below.
  if (row.isChecksum() || row.cells[side].count == 0) return nullptr;
  return {{"show", kTallyNames[row.counters[side]]},
          {"label", std::string(row.label) + ": show a run like this"}};
}

Json viewCellJson(const AirSeriesGrid& grid, const AirGridRow& row, std::size_t side) {
  const FigureTexts share = shareCellTexts(grid, row, side, Telling::table);
  return Json{
      {"count", row.cells[side].count},
      {"share", {{"sampled", share.sampled}, {"margin", share.margin}, {"exact", share.exact}}},
      {"run", runOfferJson(row, side)}};
}

}  // namespace

AirSeriesGrid airSeriesGrid(const AirSeriesResult& result) {
  AirSeriesGrid grid;
  grid.setup = result.setup;
  grid.runs = result.settings().runs;
  grid.exact = result.exact.has_value();
  for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
    AirGridRow& row = grid.rows[o];
    row.label = kOutcomeRows[o].label;
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      // The side holds a pointer to the row's member for that side, so one expression serves both:
      // in the first row it picks kAX2 for the active side and kDX2 for the inactive one.
      const TallyIndex counter = kOutcomeRows[o].*kAirSides[side].counter;
      row.counters[side] = counter;
      row.cells[side].count = tally(result.tallies, counter);
      if (result.exact) row.cells[side].exact = result.exact->probability(counter);
    }
  }
  // The loop above leaves this last row alone. kNoTally is what isChecksum looks for, and the two
  // sums must stand in kAirSides' order, active first.
  grid.rows.back() = {kChecksumLabel,
                      {kNoTally, kNoTally},
                      {AirCell{result.tallies.activeSum(), std::nullopt},
                       AirCell{result.tallies.inactiveSum(), std::nullopt}}};
  return grid;
}

std::unique_ptr<Answer> airSeriesAnswer(const std::vector<AirSeriesResult>& results, bool sweep,
                                        Attachments attachments) {
  std::vector<AirSeriesGrid> grids;
  for (const AirSeriesResult& result : results) grids.push_back(airSeriesGrid(result));
  return std::make_unique<AirSeriesAnswer>(std::move(grids), sweep, std::move(attachments));
}

std::string airCopyText(const AirSeriesResult& result, Telling telling) {
  const AirSeriesGrid grid = airSeriesGrid(result);
  TextOut out;
  printCopyHeading(out, "air combat", grid.setup);
  // The windows' figures are bare numbers: their unit stands in the header.
  const bool bare = telling == Telling::note;
  // The header and the lines below each have a leading cell and four per side, 1 + 2 * 4 = 9 in
  // all. The exact column is written whether or not the grid has exact odds.
  std::vector<std::string> header{std::string(kResultTitle)};
  for (const AirSide& side : kAirSides) {
    header.insert(header.end(),
                  {std::string(side.names.name), bare ? "%" : std::string(kShareTitle),
                   std::string(kMarginTitle),
                   bare ? std::string(kExactTitle) + " %" : std::string(kExactChanceTitle)});
  }
  printCells(out, header, '\t');
  for (const AirGridRow& row : grid.rows) {
    std::vector<std::string> line{std::string(row.label)};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      const FigureTexts share = shareCellTexts(grid, row, side, telling);
      line.insert(line.end(), {std::to_string(row.cells[side].count), share.sampled, share.margin,
                               share.exact});
    }
    printCells(out, line, '\t');
  }
  out << marginNoteLine(grid.runs);
  printCopyCommand(out, grid.setup);
  return out.str();
}

Json airView(const AirSeriesResult& result) {
  const AirSeriesGrid grid = airSeriesGrid(result);
  Json rows = Json::array();
  // The checksum is sent as a row like the others; its margin and exact texts are empty and its
  // run is null.
  for (const AirGridRow& row : grid.rows) {
    Json line{{"outcome", row.label}};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      line[kAirSides[side].key] = viewCellJson(grid, row, side);
    }
    rows.push_back(line);
  }
  return Json{{"tool", commandName(Command::air)},
              {"runs", grid.runs},
              {"seed", grid.setup.seed.value_or(0)},
              {"titles",
               {{"outcome", kResultTitle},
                {"count", "Count"},
                {"share", kShareTitle},
                {"margin", kMarginTitle},
                {"exact", kExactChanceTitle}}},
              {"sides", airSidesJson()},
              {"hint", resultHint(kRunHint, grid.runs)},
              {"rows", rows}};
}

}  // namespace quellstone::report
