#include "what_if.h"

#include <array>
#include <cmath>
#include <string_view>

#include "air_outcomes.h"
#include "bomb_figures.h"
#include "exact_figures.h"
#include "figure_texts.h"
#include "text_table.h"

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

// ---- The figures, each changed setup's exact figures beside the setup's own

std::optional<double> meanOf(const std::optional<std::int64_t>& tenths) {
  return tenths ? std::optional(static_cast<double>(*tenths) / 10.0) : std::nullopt;
}

// The air combat's eight chances, AX2 ... DC, or the bombardment's whole run's
// mean of each figure, by the list's columns.
std::vector<std::optional<double>> listed(const ExactFigures& figures) {
  std::vector<std::optional<double>> values;
  if (figures.command == Command::air) {
    for (int counter = 0; counter < kTallyCount; ++counter) {
      values.emplace_back(figures.chance(static_cast<TallyIndex>(counter)));
    }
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
    for (int counter = 0; counter < kTallyCount; ++counter) {
      values.emplace_back(chanceDifference(now, changed, static_cast<TallyIndex>(counter)));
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

// The figures' keys, titles for people and meanings in words.
struct Column {
  std::string key;
  std::string title;
  std::string description;
};

std::vector<Column> columnsOf(const Setup& setup) {
  std::vector<Column> columns;
  if (!isAir(setup)) {
    for (const BombFigure& figure : kBombFigures)
      columns.push_back({figure.key, figure.name, figure.name});
    return columns;
  }
  for (const AirSide& side : kAirSides) {
    for (const OutcomeRow& outcome : kOutcomeRows) {
      const std::string key(kTallyNames[outcome.*side.counter]);
      columns.push_back({key, key, std::string(side.names.aircraft) + ": " + outcome.label});
    }
  }
  return columns;
}

Json valuesJson(const std::vector<Column>& columns,
                const std::vector<std::optional<double>>& values) {
  Json object = Json::object();
  for (std::size_t i = 0; i < values.size(); ++i) {
    object[columns[i].key] = values[i] ? Json(*values[i]) : Json(nullptr);
  }
  return object;
}

Json listJson(const Setup& setup, const WhatIfFigures& figures) {
  const std::vector<Column> columns = columnsOf(setup);
  Json list = Json::array();
  for (const WhatIfFigures::Line& line : figures.lines) {
    list.push_back({{"change", changeText(line.change)},
                    {"row", line.change.row ? Json(*line.change.row) : Json(nullptr)},
                    {"exact", valuesJson(columns, line.exact)},
                    {"difference", valuesJson(columns, line.difference)}});
  }
  return list;
}

std::string_view hintOf(const Setup& setup) { return isAir(setup) ? kAirHint : kBombHint; }

std::vector<std::string> texts(const Setup& setup, const std::vector<std::optional<double>>& values,
                               std::string (*text)(const Setup&, const std::optional<double>&)) {
  std::vector<std::string> cells;
  for (const auto& value : values) cells.push_back(text(setup, value));
  return cells;
}

void printBody(TextOut& out, const Setup& setup, const WhatIfFigures& figures) {
  out << '\n' << hintOf(setup) << '\n';
  const std::vector<Column> columns = columnsOf(setup);
  std::vector<Align> alignment{Align::left};
  alignment.insert(alignment.end(), columns.size(), Align::right);
  TextTable table(alignment);
  std::vector<std::string> header{std::string(kChangeTitle)};
  for (const Column& column : columns) header.push_back(column.title);
  table.addRow(header);
  std::vector<std::string> now{std::string(kNowLabel)};
  for (std::string& cell : texts(setup, figures.now, exactText)) now.push_back(std::move(cell));
  table.addRow(now);
  for (const WhatIfFigures::Line& line : figures.lines) {
    std::vector<std::string> cells{peopleLabel(line.change)};
    for (std::string& cell : texts(setup, line.difference, differenceText)) {
      cells.push_back(std::move(cell));
    }
    table.addRow(cells);
  }
  table.print(out);
}

std::string csvValue(const std::optional<double>& value) {
  return value ? shortestText(*value) : "";
}

void printCsv(TextOut& out, const Setup& setup, const WhatIfFigures& figures) {
  std::vector<std::string> header{"change", "row"};
  for (const Column& column : columnsOf(setup)) header.push_back("exact_" + column.key);
  for (const Column& column : columnsOf(setup)) header.push_back("difference_" + column.key);
  printCells(out, header, ',');
  for (const WhatIfFigures::Line& line : figures.lines) {
    std::vector<std::string> cells{quotedCell(changeText(line.change)),
                                   line.change.row ? std::to_string(*line.change.row) : ""};
    for (const auto& value : line.exact) cells.push_back(csvValue(value));
    for (const auto& value : line.difference) cells.push_back(csvValue(value));
    printCells(out, cells, ',');
  }
}

class WhatIfSection : public SetupSection {
 public:
  explicit WhatIfSection(const Setup& setup) : m_setup(setup), m_figures(whatIfFigures(setup)) {}

  std::string key() const override { return "what_if"; }
  std::string title() const override { return std::string(kTitle); }

  void printBody(TextOut& out) const override { report::printBody(out, m_setup, m_figures); }
  Json json() const override { return listJson(m_setup, m_figures); }
  void printCsv(TextOut& out) const override { report::printCsv(out, m_setup, m_figures); }

 private:
  Setup m_setup;
  WhatIfFigures m_figures;
};

}  // namespace

WhatIfFigures whatIfFigures(const Setup& setup) {
  const ExactFigures now = exactFigures(setup);
  WhatIfFigures figures{listed(now), {}};
  for (WhatIfChange& change : whatIfChanges(setup)) {
    const ExactFigures changed = changedFigures(now, change);
    figures.lines.push_back({std::move(change), listed(changed), listedChange(now, changed)});
  }
  return figures;
}

std::unique_ptr<SetupSection> whatIfSection(const Setup& setup) {
  return std::make_unique<WhatIfSection>(setup);
}

Json whatIfView(const Setup& setup) {
  const WhatIfFigures figures = whatIfFigures(setup);
  Json columns = Json::array();
  for (const Column& column : columnsOf(setup)) {
    columns.push_back(
        {{"key", column.key}, {"title", column.title}, {"description", column.description}});
  }
  Json rows = Json::array();
  for (const WhatIfFigures::Line& line : figures.lines) {
    const std::string label = labelOf(line.change);
    rows.push_back({{"label", label},
                    {"apply", std::string(kApplyStart) + label},
                    {"parameter", parameterName(*line.change.flag)},
                    {"value", line.change.flag->show(line.change.setup)},
                    {"cells", texts(setup, line.difference, differenceText)}});
  }
  return {{"heading", kPageHeading},
          {"hint", hintOf(setup)},
          {"applyHint", kApplyHint},
          {"changeTitle", kChangeTitle},
          {"columns", columns},
          {"now", {{"label", kNowLabel}, {"cells", texts(setup, figures.now, exactText)}}},
          {"rows", rows},
          {"json", listJson(setup, figures)}};
}

}  // namespace quellstone::report
