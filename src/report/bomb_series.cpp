/*
 * Gathers a bombardment series into one grid and tells it as a table for people, JSON, CSV,
 * clipboard text and the page's view. bombSeriesGrid picks each line's sums, texts and odds out of
 * the result, the rows first and the totals last, and the functions that tell it read the grid
 * instead of the result. Cells follow the order of kBombFigures, which is what keeps them under
 * headers built in separate loops. A cell's shown flag marks whether its figure applies under the
 * settings, and each form has its own way to tell one that does not.
 */
#include "bomb_series.h"

#include <string>
#include <vector>

#include "figure_texts.h"
#include "flags.h"
#include "run_shown.h"
#include "series_progress.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// A line's first four columns: the row and its target.
const std::vector<std::string> kTargetTitles{std::string(kRowTitle), "SF", "Fac",
                                             std::string(kInterceptedTitle)};

// The row and its target in words, as people, the clipboard and the page read them.
std::vector<std::string> targetCells(const BombGridLine& line) {
  // The totals have no target, but three empty cells keep their figures in the same columns as the
  // rows' figures.
  if (!line.row) return {std::string(kTotalsTitle), "", "", ""};
  return {std::to_string(*line.row), std::to_string(line.target.SF),
          std::to_string(line.target.Fac), std::string(kNoYes[line.target.Intercepted ? 1 : 0])};
}

FigureTexts cellTexts(const BombSeriesGrid& grid, const BombCell& cell, Telling telling) {
  return meanTexts(cell.sum, grid.runs, cell.exact, telling);
}

// ---- For people

std::vector<std::string> peopleCells(const BombSeriesGrid& grid, const BombCell& cell, bool exact) {
  // The window's text goes in even for a figure not shown; only its margin and exact mean stay
  // blank. Without exact the third cell is dropped, so that each figure has as many cells as the
  // header has titles for it.
  std::vector<std::string> cells{cell.windowText, "", ""};
  if (cell.shown) {
    const FigureTexts texts = cellTexts(grid, cell, Telling::table);
    cells[1] = texts.margin;
    cells[2] = texts.exact;
  }
  if (!exact) cells.pop_back();
  return cells;
}

void printForPeople(TextOut& out, const BombSeriesGrid& grid, bool exact) {
  // A setup without a seed is told as seed 0, here as in the JSON, the CSV and the page's view.
  out << commandTitle(Command::bomb) << ": " << seriesSize(grid.runs, grid.setup.seed.value_or(0))
      << '\n';
  printSettings(out, grid.setup);
  out << '\n';
  // One entry for each column: four for the target, then three a figure with the exact mean or two
  // without, so 4 + 3 * 3 = 13 or 4 + 3 * 2 = 10. A column added to the header or the rows needs
  // its entry here too.
  std::vector<Align> alignment{Align::left, Align::right, Align::right, Align::left};
  alignment.insert(alignment.end(), std::size(kBombFigures) * (exact ? 3 : 2), Align::right);
  TextTable table(alignment);
  std::vector<std::string> header = kTargetTitles;
  for (const BombFigure& figure : kBombFigures) {
    header.insert(header.end(), {figure.name, std::string(kMarginTitle)});
    if (exact) header.emplace_back(kExactTitle);
  }
  table.addRow(header);
  for (const BombGridLine& line : grid.lines) {
    std::vector<std::string> row = targetCells(line);
    for (const BombCell& cell : line.cells) {
      const auto cells = peopleCells(grid, cell, exact);
      row.insert(row.end(), cells.begin(), cells.end());
    }
    table.addRow(row);
  }
  table.print(out);
  out << marginNoteLine(grid.runs);
}

// ---- JSON and CSV

Json figuresJson(const BombGridLine& line) {
  // Sums are numbers, null where the figure is not shown, while the means are the window's texts,
  // so a reader gets strings under the "mean_" keys, for a figure not shown as well.
  Json object = Json::object();
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    const BombCell& cell = line.cells[f];
    object[kBombFigures[f].sumKey] = cell.shown ? Json(cell.sum) : Json(nullptr);
  }
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    object[std::string("mean_") + kBombFigures[f].key] = line.cells[f].windowText;
  }
  return object;
}

Json exactJson(const BombGridLine& line) {
  Json object = Json::object();
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    const BombCell& cell = line.cells[f];
    // The mean goes in as a number, not as the text that the CSV writes through exactMeanText.
    object[kBombFigures[f].key] = cell.shown ? Json(cell.exact.mean()) : Json(nullptr);
  }
  return object;
}

Json seriesJson(const BombSeriesGrid& grid, bool exact) {
  Json rows = Json::array();
  Json exactRows = Json::array();
  for (const BombGridLine& line : grid.lines) {
    // The totals' line is kept out of both arrays and told under "total" below. The arrays grow
    // together, so an entry of exactRows belongs to the entry of rows at the same place.
    if (!line.row) continue;
    Json object{{"row", *line.row},
                {"SF", line.target.SF},
                {"Fac", line.target.Fac},
                {"Intercepted", line.target.Intercepted}};
    object.update(figuresJson(line));
    rows.push_back(object);
    exactRows.push_back(exactJson(line));
  }
  // Relies on bombSeriesGrid placing the totals last.
  const BombGridLine& totals = grid.lines.back();
  Json document{{"runs", grid.runs},
                {"seed", grid.setup.seed.value_or(0)},
                {"settings", settingsJson(grid.setup)},
                {"rows", rows},
                {"total", figuresJson(totals)}};
  // Without exact the key is absent, not null.
  if (exact) document["exact"] = Json{{"rows", exactRows}, {"total", exactJson(totals)}};
  return document;
}

void printCsv(TextOut& out, const BombSeriesGrid& grid, bool exact) {
  std::vector<std::string> header{"runs", "seed"};
  // The same list is walked again for the cells of each line, so titles and values match in number
  // and order.
  for (const ValueFlag* flag : listedSettings(grid.setup)) header.push_back(settingKey(*flag));
  header.insert(header.end(), {"row", "SF", "Fac", "Intercepted"});
  for (const BombFigure& figure : kBombFigures) header.push_back(figure.sumKey);
  for (const BombFigure& figure : kBombFigures) header.push_back(std::string("mean_") + figure.key);
  if (exact) {
    for (const BombFigure& figure : kBombFigures) {
      header.push_back(std::string("exact_") + figure.key);
    }
  }
  printCells(out, header, ',');
  // Runs, seed and settings are repeated on each line, so a line can be read without the others.
  for (const BombGridLine& line : grid.lines) {
    std::vector<std::string> cells{std::to_string(grid.runs),
                                   std::to_string(grid.setup.seed.value_or(0))};
    for (const ValueFlag* flag : listedSettings(grid.setup)) {
      cells.push_back(flag->show(grid.setup));
    }
    if (line.row) {
      cells.insert(cells.end(),
                   {std::to_string(*line.row), std::to_string(line.target.SF),
                    std::to_string(line.target.Fac), std::to_string(line.target.Intercepted)});
    } else {
      // The word takes the row's column, and the three empty cells stand for SF, Fac and
      // Intercepted, so the totals have as many cells as a row.
      cells.insert(cells.end(), {"total", "", "", ""});
    }
    for (const BombCell& cell : line.cells) {
      // A sum not shown is an empty cell, where the JSON has null; the window's text below is
      // written either way.
      cells.push_back(cell.shown ? std::to_string(cell.sum) : "");
    }
    for (const BombCell& cell : line.cells) cells.push_back(cell.windowText);
    if (exact) {
      for (const BombCell& cell : line.cells) {
        cells.push_back(cell.shown ? exactMeanText(cell.exact) : "");
      }
    }
    printCells(out, cells, ',');
  }
}

class BombSeriesAnswer : public Answer {
 public:
  BombSeriesAnswer(BombSeriesGrid grid, bool exact, Attachments attachments)
      : m_grid(std::move(grid)), m_exact(exact), m_attachments(std::move(attachments)) {}

  void printForPeople(TextOut& out) const override {
    // The namespace must be named: inside the class the bare name finds the member, which hides
    // the free function.
    report::printForPeople(out, m_grid, m_exact);
    printAttachmentsForPeople(out, m_attachments);
  }

  Json json() const override {
    Json object = seriesJson(m_grid, m_exact);
    // Attachments join the series' own object, so their keys stand beside "runs" and "rows".
    addAttachmentsToJson(object, m_attachments);
    return object;
  }

  // The CSV tells the series alone; the attachments are left out of it.
  void printCsv(TextOut& out) const override { report::printCsv(out, m_grid, m_exact); }

 private:
  BombSeriesGrid m_grid;
  bool m_exact;
  Attachments m_attachments;
};

// ---- The clipboard and the page

// A cell's figures as told there; a figure not shown is "-", its exact mean
// too where the page's tables tell it, and it has no margin.
FigureTexts toldTexts(const BombSeriesGrid& grid, const BombCell& cell, Telling telling) {
  if (cell.shown) return cellTexts(grid, cell, telling);
  return {std::string(kNoFigure), "", telling == Telling::table ? std::string(kNoFigure) : ""};
}

void appendCopiedFigures(std::vector<std::string>& cells, const BombSeriesGrid& grid,
                         const BombGridLine& line, Telling telling) {
  for (const BombCell& cell : line.cells) {
    const FigureTexts texts = toldTexts(grid, cell, telling);
    // Three cells a figure in any telling, to match the three titles bombCopyText writes for it,
    // even where some of them are empty.
    cells.insert(cells.end(), {texts.sampled, texts.margin, texts.exact});
  }
}

Json viewLineJson(const BombSeriesGrid& grid, const BombGridLine& line) {
  Json object{{"row", line.row ? Json(*line.row) : Json(nullptr)}, {"target", targetCells(line)}};
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    FigureTexts texts = toldTexts(grid, line.cells[f], Telling::table);
    // The page sets a margin beside its mean: where there is none, nothing stands there.
    if (!hasMargin(grid.runs)) texts.margin.clear();
    object[kBombFigures[f].key] =
        Json{{"sampled", texts.sampled}, {"margin", texts.margin}, {"exact", texts.exact}};
  }
  return object;
}

}  // namespace

BombSeriesGrid bombSeriesGrid(const BombSeriesResult& result) {
  BombSeriesGrid grid;
  grid.setup = result.setup;
  grid.runs = result.state.Runs;
  // With ten rows, l = 0 takes slot 1, l = 9 takes slot 10 and l = 10 the totals' slot 0.
  for (std::size_t l = 0; l < grid.lines.size(); ++l) {
    // Rows 1 .. 10 first, the totals' slot 0 last.
    const std::size_t slot = l < kTargetRows ? l + 1 : kTotalSlot;
    BombGridLine& line = grid.lines[l];
    if (slot != kTotalSlot) {
      line.row = slot;
      // Slots count rows from 1 and targets from 0, so slot 1 reads targets[0]; the totals skip
      // this, as slot 0 would reach before the start.
      line.target = result.state.targets[slot - 1];
    }
    for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
      const BombFigure& figure = kBombFigures[f];
      // The figure's member pointers choose the column and the slot chooses the line, so state,
      // texts and exact must all number their slots alike. The text is taken whether or not the
      // figure is shown.
      line.cells[f] = {(result.state.*figure.sums)[slot], result.texts[slot].*figure.text,
                       result.exact[slot].*figure.odds, figure.shownWith(result.settings())};
    }
  }
  return grid;
}

std::unique_ptr<Answer> bombSeriesAnswer(const BombSeriesResult& result, bool exact,
                                         Attachments attachments) {
  return std::make_unique<BombSeriesAnswer>(bombSeriesGrid(result), exact, std::move(attachments));
}

std::string bombCopyText(const BombSeriesResult& result, Telling telling) {
  const BombSeriesGrid grid = bombSeriesGrid(result);
  TextOut out;
  printCopyHeading(out, "strategic bombardment", grid.setup);
  std::vector<std::string> header = kTargetTitles;
  // The exact mean has its column here without being asked for, unlike in the table for people.
  for (const BombFigure& figure : kBombFigures) {
    header.insert(header.end(), {figure.name, std::string(kMarginTitle), std::string(kExactTitle)});
  }
  printCells(out, header, '\t');
  for (const BombGridLine& line : grid.lines) {
    std::vector<std::string> cells = targetCells(line);
    appendCopiedFigures(cells, grid, line, telling);
    printCells(out, cells, '\t');
  }
  out << marginNoteLine(grid.runs);
  printCopyCommand(out, grid.setup);
  return out.str();
}

Json bombView(const BombSeriesResult& result) {
  const BombSeriesGrid grid = bombSeriesGrid(result);
  Json figures = Json::array();
  for (const BombFigure& figure : kBombFigures) {
    // The key listed here is the one under which viewLineJson stores the figure in each row, so a
    // reader can go from a title to its cells.
    figures.push_back({{"key", figure.key}, {"title", figure.name}});
  }
  Json rows = Json::array();
  for (const BombGridLine& line : grid.lines) rows.push_back(viewLineJson(grid, line));
  return Json{{"tool", commandName(Command::bomb)},
              {"runs", grid.runs},
              {"seed", grid.setup.seed.value_or(0)},
              {"repairCost", grid.setup.bomb.includeRepairCost},
              {"caption", "Destroyed, mean per run"},
              {"titles", {{"mean", "Mean " + std::string(kMarginTitle)}, {"exact", "Exact"}}},
              {"targetTitles", kTargetTitles},
              {"figures", figures},
              {"rows", rows},
              {"hint", resultHint("", grid.runs)},
              {"runChoice", runNumberChoice(grid.setup)}};
}

}  // namespace quellstone::report
