#include "what_if.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "air_outcomes.h"
#include "bomb_figures.h"
#include "exact_figures.h"
#include "figure_texts.h"
#include "text_table.h"
#include "what_if_order.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kTitle = "what would change the odds";
// Under the page's result, of which it tells what would change it.
constexpr std::string_view kPageHeading = "What would change it";
constexpr std::string_view kChangeTitle = "Change";
constexpr std::string_view kNowLabel = "Now";
constexpr std::string_view kAirHint =
    "The exact chances now, then what each one-step change adds to them, in percentage points";
constexpr std::string_view kBombHint =
    "The exact means per run now, then what each one-step change adds to them";
// What choosing a change on the page does, before the change's own words.
constexpr std::string_view kApplyStart = "Apply: ";
constexpr std::string_view kApplyHint =
    "Choose a change to make it; the up and down arrow keys move from one change to the next.";
// The key to the air combat's figures' names, a line per outcome.
constexpr std::string_view kKeyOutcomeTitle = "Result";
// What the page's headings do as controls, before a figure's name and words.
constexpr std::string_view kOrderStart = "Order by ";
constexpr std::string_view kOrderEnd = ", the greatest change first";
// After the changes' title, which a control's words hold as it shows it.
constexpr std::string_view kListOrderEnd = ": the list in its own order";

// The air combat's settings that shape its odds, in the order the list changes them.
constexpr std::array<std::string_view, 8> kAirChanged{kCvFlag,       "--bounce",     "--night",
                                                      "--hex",       "--active",     "--inactive",
                                                      "--active-nf", "--inactive-nf"};

// ---- The changes

// The values one step from the setup's: a number's neighbours within its
// range, or each of a choice's other words, in their order.
std::vector<std::string> oneStepValues(const ValueFlag& flag, const Setup& setup) {
  const std::string now = flag.show(setup);
  std::vector<std::string> values;
  if (flag.kind == ValueKind::number) {
    const std::int64_t value = std::stoll(now);
    for (const std::int64_t next : {value - flag.range.step, value + flag.range.step}) {
      if (next >= flag.range.lowest && next <= flag.range.highest) {
        values.push_back(std::to_string(next));
      }
    }
    return values;
  }
  for (const std::string_view word : flag.words) {
    if (word != now) values.emplace_back(word);
  }
  return values;
}

void addAirChanges(const Setup& setup, std::vector<WhatIfChange>& changes) {
  for (const std::string_view name : kAirChanged) {
    const ValueFlag& flag = *valueFlag(Command::air, name);
    for (const std::string& value : oneStepValues(flag, setup)) {
      WhatIfChange& change =
          changes.emplace_back(WhatIfChange{&flag, std::nullopt, RowChange::none, setup});
      flag.read(flag, value, change.setup);
    }
  }
}

// A row's changes: its factors to the next column's fewest (none from the
// last column) or to its own column's fewest, which rolls the same with the
// factors left over for another target; one factory more; the interception flipped.
void addRowChanges(const Setup& setup, std::size_t row, std::vector<WhatIfChange>& changes) {
  const ValueFlag& factors = *valueFlag(Command::bomb, kStrategicFactorsFlag);
  const ValueFlag& factories = *valueFlag(Command::bomb, kFactoriesFlag);
  const BombardmentTarget& target = setup.bomb.targets[row - 1];
  const auto add = [&](const ValueFlag& flag, RowChange how, auto change) {
    WhatIfChange& added = changes.emplace_back(WhatIfChange{&flag, row, how, setup});
    change(added.setup.bomb.targets[row - 1]);
  };
  const int column = bombingColumn(target.SF);
  if (column < kBombingColumns - 1) {
    add(factors, RowChange::nextColumn,
        [&](BombardmentTarget& t) { t.SF = bombingColumnStart(column + 1); });
  }
  if (bombingColumnStart(column) < target.SF) {
    add(factors, RowChange::ownColumn,
        [&](BombardmentTarget& t) { t.SF = bombingColumnStart(column); });
  }
  if (target.Fac + factories.range.step <= factories.range.highest) {
    add(factories, RowChange::oneFactoryMore,
        [&](BombardmentTarget& t) { t.Fac += static_cast<std::int32_t>(factories.range.step); });
  }
  add(*valueFlag(Command::bomb, kInterceptedFlag), RowChange::interception,
      [](BombardmentTarget& t) { t.Intercepted = 1 - t.Intercepted; });
}

std::vector<WhatIfChange> whatIfChanges(const Setup& setup) {
  std::vector<WhatIfChange> changes;
  if (setup.command == Command::air) {
    addAirChanges(setup, changes);
  } else {
    for (std::size_t row = 1; row <= kTargetRows; ++row) addRowChanges(setup, row, changes);
  }
  return changes;
}

// ---- The columns: the figures of each change

std::optional<std::size_t> columnOf(const Setup& setup, const WhatIfOrder& order) {
  if (!order) return std::nullopt;
  const std::vector<ListedFigure> columns = listedFigures(setup);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == *order) return i;
  }
  return std::nullopt;
}

// ---- The figures, each changed setup's exact figures beside the setup's own

std::optional<double> meanOf(const std::optional<std::int64_t>& tenths) {
  return tenths ? std::optional(static_cast<double>(*tenths) / 10.0) : std::nullopt;
}

// The air combat's chances of each side's counters and aircraft destroyed,
// or the bombardment's whole run's mean of each figure, by the list's columns.
std::vector<std::optional<double>> listed(const ExactFigures& figures) {
  std::vector<std::optional<double>> values;
  if (figures.command == Command::air) {
    for (const AirFigure& figure : airFigures()) values.emplace_back(figures.chance(figure));
    return values;
  }
  for (const BombFigure& figure : kBombFigures) {
    values.push_back(meanOf(figures.meanTenths(kTotalSlot, figure)));
  }
  return values;
}

// The same of the change from the setup's own figures to the changed setup's.
std::vector<std::optional<double>> listedChange(const ExactFigures& now,
                                                const ExactFigures& changed) {
  std::vector<std::optional<double>> values;
  if (now.command == Command::air) {
    for (const AirFigure& figure : airFigures()) {
      values.emplace_back(chanceDifference(now, changed, figure));
    }
    return values;
  }
  for (const BombFigure& figure : kBombFigures) {
    values.push_back(meanOf(meanDifference(now, changed, kTotalSlot, figure)));
  }
  return values;
}

ExactFigures changedFigures(const ExactFigures& now, const WhatIfChange& change) {
  if (change.row) return withRowChanged(now, change.setup, *change.row);
  return exactFigures(change.setup);
}

// ---- The words

std::string changeText(const WhatIfChange& change) {
  return std::string(parameterName(*change.flag)) + "=" + change.flag->show(change.setup);
}

std::string labelOf(const WhatIfChange& change) {
  if (!change.row) return std::string(change.flag->label) + ": " + change.flag->show(change.setup);
  const BombardmentTarget& target = change.setup.bomb.targets[*change.row - 1];
  std::string what;
  switch (change.rowChange) {
    case RowChange::nextColumn:
      what = std::to_string(target.SF) + " SF, the next column's fewest";
      break;
    case RowChange::ownColumn: what = std::to_string(target.SF) + " SF, its column's fewest"; break;
    case RowChange::oneFactoryMore: what = countText(target.Fac, "factory", "factories"); break;
    case RowChange::interception:
      what = target.Intercepted ? "intercepted" : "not intercepted";
      break;
    case RowChange::none: break;
  }
  return "Row " + std::to_string(*change.row) + ": " + what;
}

// For people a change reads in the link's words where they are short, and as
// its row's change where they are the whole list of a column.
std::string peopleLabel(const WhatIfChange& change) {
  return change.row ? labelOf(change) : changeText(change);
}

bool isAir(const Setup& setup) { return setup.command == Command::air; }

std::string exactText(const Setup& setup, const std::optional<double>& value) {
  if (!value) return std::string(kNoFigure);
  if (isAir(setup)) return chanceText(*value, Telling::table);
  return tenthsText(std::llround(*value * 10));
}

std::string differenceText(const Setup& setup, const std::optional<double>& value) {
  if (!value) return std::string(kNoFigure);
  if (isAir(setup)) return chanceChangeText(*value);
  return meanChangeText(std::llround(*value * 10));
}

// ---- What makes no difference, and the order by a figure

// Every figure of the changed setup is the setup's own, to the last bit.
bool makesNoDifference(const WhatIfFigures::Line& line) {
  return std::all_of(line.difference.begin(), line.difference.end(),
                     [](const std::optional<double>& value) { return !value || *value == 0.0; });
}

// The greatest change first, up or down: whether a figure is better higher
// depends on the side a player takes. Equal changes keep the list's order.
void orderBy(std::vector<WhatIfFigures::Line>& lines, std::size_t column) {
  const auto size = [column](const WhatIfFigures::Line& line) {
    const std::optional<double>& value = line.difference[column];
    return value ? std::abs(*value) : -1.0;
  };
  std::stable_sort(lines.begin(), lines.end(),
                   [&](const auto& a, const auto& b) { return size(a) > size(b); });
}

// "These 2 changes make no difference: active-nf=on; inactive-nf=on", or
// none where each makes one. Labels may hold commas: they are parted by semicolons.
std::optional<std::string> noDifferenceText(const WhatIfFigures& figures,
                                            std::string (*label)(const WhatIfChange&)) {
  std::vector<std::string> labels;
  for (const WhatIfFigures::Line& line : figures.lines) {
    if (makesNoDifference(line)) labels.push_back(label(line.change));
  }
  if (labels.empty()) return std::nullopt;
  std::string text = labels.size() == 1 ? "This change makes no difference: "
                                        : "These " + std::to_string(labels.size()) +
                                              " changes make no difference: ";
  for (std::size_t i = 0; i < labels.size(); ++i) text += (i == 0 ? "" : "; ") + labels[i];
  return text;
}

// ---- The key to the air combat's figures' names: a line per outcome, each side's name in it

std::vector<std::string> keyTitles() {
  std::vector<std::string> titles;
  for (const AirSide& side : kAirSides) titles.emplace_back(side.names.name);
  titles.emplace_back(kKeyOutcomeTitle);
  return titles;
}

std::vector<std::vector<std::string>> keyRows() {
  std::vector<std::vector<std::string>> rows;
  const std::vector<AirFigure> outcomes = airFigures(kAirSides.front());
  for (std::size_t o = 0; o < outcomes.size(); ++o) {
    std::vector<std::string> row;
    for (const AirSide& side : kAirSides) row.emplace_back(airFigures(side)[o].name);
    row.emplace_back(outcomes[o].label);
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- JSON and CSV, every change

Json valuesJson(const std::vector<ListedFigure>& columns,
                const std::vector<std::optional<double>>& values) {
  Json object = Json::object();
  for (std::size_t i = 0; i < values.size(); ++i) {
    object[columns[i].name] = values[i] ? Json(*values[i]) : Json(nullptr);
  }
  return object;
}

Json listJson(const Setup& setup, const WhatIfFigures& figures) {
  const std::vector<ListedFigure> columns = listedFigures(setup);
  Json list = Json::array();
  for (const WhatIfFigures::Line& line : figures.lines) {
    list.push_back({{"change", changeText(line.change)},
                    {"row", line.change.row ? Json(*line.change.row) : Json(nullptr)},
                    {"exact", valuesJson(columns, line.exact)},
                    {"difference", valuesJson(columns, line.difference)}});
  }
  return list;
}

std::string csvValue(const std::optional<double>& value) {
  return value ? shortestText(*value) : "";
}

void printCsv(TextOut& out, const Setup& setup, const WhatIfFigures& figures) {
  std::vector<std::string> header{"change", "row"};
  for (const ListedFigure& column : listedFigures(setup)) header.push_back("exact_" + column.name);
  for (const ListedFigure& column : listedFigures(setup))
    header.push_back("difference_" + column.name);
  printCells(out, header, ',');
  for (const WhatIfFigures::Line& line : figures.lines) {
    std::vector<std::string> cells{quotedCell(changeText(line.change)),
                                   line.change.row ? std::to_string(*line.change.row) : ""};
    for (const auto& value : line.exact) cells.push_back(csvValue(value));
    for (const auto& value : line.difference) cells.push_back(csvValue(value));
    printCells(out, cells, ',');
  }
}

// ---- For people and the page, the changes that make no difference in one line

std::string_view hintOf(const Setup& setup) { return isAir(setup) ? kAirHint : kBombHint; }

std::vector<std::string> texts(const Setup& setup, const std::vector<std::optional<double>>& values,
                               std::string (*text)(const Setup&, const std::optional<double>&)) {
  std::vector<std::string> cells;
  for (const auto& value : values) cells.push_back(text(setup, value));
  return cells;
}

void printTable(TextOut& out, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows, Align first, Align others) {
  std::vector<Align> alignment(header.size(), others);
  alignment.front() = first;
  TextTable table(alignment);
  table.addRow(header);
  for (const auto& row : rows) table.addRow(row);
  table.print(out);
}

void printBody(TextOut& out, const Setup& setup, const WhatIfFigures& figures) {
  out << '\n' << hintOf(setup) << '\n';
  if (isAir(setup)) {
    printTable(out, keyTitles(), keyRows(), Align::left, Align::left);
    out << '\n';
  }
  std::vector<std::string> header{std::string(kChangeTitle)};
  for (const ListedFigure& column : listedFigures(setup)) header.push_back(column.title);
  std::vector<std::vector<std::string>> rows{{std::string(kNowLabel)}};
  for (std::string& cell : texts(setup, figures.now, exactText)) rows[0].push_back(std::move(cell));
  for (const WhatIfFigures::Line& line : figures.lines) {
    if (makesNoDifference(line)) continue;
    std::vector<std::string> cells{peopleLabel(line.change)};
    for (std::string& cell : texts(setup, line.difference, differenceText)) {
      cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(cells));
  }
  printTable(out, header, rows, Align::left, Align::right);
  if (const auto unchanged = noDifferenceText(figures, peopleLabel)) {
    out << '\n' << *unchanged << '\n';
  }
}

class WhatIfSection : public SetupSection {
 public:
  WhatIfSection(const Setup& setup, const WhatIfOrder& order)
      : m_setup(setup), m_figures(whatIfFigures(setup, order)) {}

  std::string key() const override { return "what_if"; }
  std::string title() const override { return std::string(kTitle); }

  void printBody(TextOut& out) const override { report::printBody(out, m_setup, m_figures); }
  Json json() const override { return listJson(m_setup, m_figures); }
  void printCsv(TextOut& out) const override { report::printCsv(out, m_setup, m_figures); }

 private:
  Setup m_setup;
  WhatIfFigures m_figures;
};

Json columnsJson(const Setup& setup) {
  Json columns = Json::array();
  for (const ListedFigure& column : listedFigures(setup)) {
    const std::string order =
        std::string(kOrderStart) + column.title +
        (column.title == column.description ? "" : " (" + column.description + ")") +
        std::string(kOrderEnd);
    columns.push_back({{"key", column.name},
                       {"title", column.title},
                       {"description", column.description},
                       {"orderLabel", column.orders ? Json(order) : Json(nullptr)}});
  }
  return columns;
}

}  // namespace

WhatIfFigures whatIfFigures(const Setup& setup, const WhatIfOrder& order) {
  const ExactFigures now = exactFigures(setup);
  WhatIfFigures figures{listed(now), {}};
  for (WhatIfChange& change : whatIfChanges(setup)) {
    const ExactFigures changed = changedFigures(now, change);
    figures.lines.push_back({std::move(change), listed(changed), listedChange(now, changed)});
  }
  if (const auto column = columnOf(setup, order)) orderBy(figures.lines, *column);
  return figures;
}

std::unique_ptr<SetupSection> whatIfSection(const Setup& setup, const WhatIfOrder& order) {
  return std::make_unique<WhatIfSection>(setup, order);
}

Json whatIfView(const Setup& setup, const WhatIfOrder& order) {
  const WhatIfFigures figures = whatIfFigures(setup, order);
  Json rows = Json::array();
  for (const WhatIfFigures::Line& line : figures.lines) {
    if (makesNoDifference(line)) continue;
    const std::string label = labelOf(line.change);
    rows.push_back({{"label", label},
                    {"apply", std::string(kApplyStart) + label},
                    {"parameter", parameterName(*line.change.flag)},
                    {"value", line.change.flag->show(line.change.setup)},
                    {"cells", texts(setup, line.difference, differenceText)}});
  }
  const auto unchanged = noDifferenceText(figures, labelOf);
  const auto column = columnOf(setup, order);
  return {
      {"heading", kPageHeading},
      {"hint", hintOf(setup)},
      {"applyHint", kApplyHint},
      {"changeTitle", kChangeTitle},
      {"key", isAir(setup) ? Json{{"titles", keyTitles()}, {"rows", keyRows()}} : Json(nullptr)},
      {"columns", columnsJson(setup)},
      {"order", column ? Json(*order) : Json(nullptr)},
      {"listOrder", std::string(kChangeTitle) + std::string(kListOrderEnd)},
      {"now", {{"label", kNowLabel}, {"cells", texts(setup, figures.now, exactText)}}},
      {"rows", rows},
      {"noDifference", unchanged ? Json(*unchanged) : Json(nullptr)},
      {"json", listJson(setup, figures)}};
}

}  // namespace quellstone::report
