#include "versus.h"

#include <string>
#include <vector>

#include "air_outcomes.h"
#include "air_series.h"
#include "bomb_figures.h"
#include "bomb_series.h"
#include "exact_figures.h"
#include "figure_texts.h"
#include "flags.h"
#include "play.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kSettingTitle = "Setting";
constexpr std::string_view kRunsLabel = "Runs";
constexpr std::string_view kSampledHint =
    "A is the setup pinned, B the settings as they are now; each played its own series from the "
    "same seed.";
constexpr std::string_view kExactHint =
    "A is the setup pinned, B the settings as they are now: their exact odds. Run a test, and each "
    "plays its own series from the same seed.";

// A table of the comparison, as people and the page read it alike.
struct Table {
  std::string caption;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

// One side of a comparison, played: its answer as quellstone-sim gives it
// alone, the series' result that it tells, and its exact figures, the series'
// own where it carries them.
struct PlayedSetup {
  Setup setup;  // with the seed of its series
  std::unique_ptr<Answer> answer;
  std::optional<AirSeriesResult> air;
  std::optional<BombSeriesResult> bomb;
  ExactFigures exact;
};

PlayedSetup played(Setup setup, std::uint32_t seed, bool exact) {
  setup.seed = seed;
  if (setup.command == Command::air) {
    AirSeriesResult result = playAirCombat(setup, seed, false, exact).front();
    ExactFigures figures = result.exact ? exactFigures(setup, *result.exact) : exactFigures(setup);
    std::unique_ptr<Answer> answer = airSeriesAnswer({result}, false);
    return {setup, std::move(answer), std::move(result), std::nullopt, std::move(figures)};
  }
  BombSeriesResult result = playBombardment(setup.bomb, seed);
  ExactFigures figures = exactFigures(setup, result.exact);
  std::unique_ptr<Answer> answer = bombSeriesAnswer(result, exact);
  return {setup, std::move(answer), std::nullopt, std::move(result), std::move(figures)};
}

// Each side's series where both were played; the exact figures always.
struct Sides {
  const Setup& a;
  const Setup& b;
  const PlayedSetup* playedA;
  const PlayedSetup* playedB;
  const ExactFigures& exactA;
  const ExactFigures& exactB;

  bool sampled() const { return playedA && playedB; }
};

std::vector<std::string> figureTitles(std::string first, bool sampled) {
  std::vector<std::string> titles{std::move(first)};
  if (sampled) titles.emplace_back("A");
  titles.emplace_back("exact A");
  if (sampled) titles.emplace_back("B");
  titles.insert(titles.end(), {"exact B", "B - A"});
  return titles;
}

Table settingsTable(const Sides& sides) {
  Table table{"", {std::string(kSettingTitle), "A", "B"}, {}};
  table.rows.push_back(
      {std::string(kRunsLabel), std::to_string(runsOf(sides.a)), std::to_string(runsOf(sides.b))});
  if (sides.a.command == Command::bomb) {
    for (const RowColumn& column : kTargetRowColumns) {
      const ValueFlag& flag = *valueFlag(Command::bomb, column.flag);
      table.rows.push_back({std::string(column.title), flag.show(sides.a), flag.show(sides.b)});
    }
  }
  for (const ValueFlag* flag : listedSettings(sides.a)) {
    table.rows.push_back({std::string(flag->label), flag->show(sides.a), flag->show(sides.b)});
  }
  return table;
}

// ---- The air combat

// Each side's counters, then its aircraft destroyed either way.
std::vector<Table> airTables(const Sides& sides) {
  std::vector<Table> tables;
  for (const AirSide& side : kAirSides) {
    Table table{std::string(side.names.aircraft), figureTitles("Result", sides.sampled()), {}};
    for (const AirFigure& figure : airFigures(side)) {
      std::vector<std::string> row{std::string(figure.label)};
      const auto sampled = [&](const PlayedSetup& played) {
        return sampledShareText(figure.count(played.air->tallies), played.setup.air.runs,
                                Telling::table);
      };
      if (sides.sampled()) row.push_back(sampled(*sides.playedA));
      row.push_back(chanceText(sides.exactA.chance(figure), Telling::table));
      if (sides.sampled()) row.push_back(sampled(*sides.playedB));
      row.insert(row.end(),
                 {chanceText(sides.exactB.chance(figure), Telling::table),
                  chanceChangeText(chanceDifference(sides.exactA, sides.exactB, figure))});
      table.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Json airDifference(const Sides& sides) {
  Json difference = Json::object();
  for (const AirFigure& figure : airFigures()) {
    difference[figure.name] = chanceDifference(sides.exactA, sides.exactB, figure);
  }
  return difference;
}

// ---- The bombardment

// A line's slot: rows 1 .. 10, then the totals in slot 0.
std::size_t slotOf(std::size_t line) { return line < kTargetRows ? line + 1 : kTotalSlot; }

// A mean and a change of one as the tables tell them, or "-" for a figure left out.
std::string meanCell(const std::optional<std::int64_t>& tenths) {
  return tenths ? tenthsText(*tenths) : std::string(kNoFigure);
}

std::string changeCell(const std::optional<std::int64_t>& tenths) {
  return tenths ? meanChangeText(*tenths) : std::string(kNoFigure);
}

std::vector<Table> bombTables(const Sides& sides) {
  std::vector<Table> tables;
  for (const BombFigure& figure : kBombFigures) {
    Table table{std::string(figure.name) + ", mean per run",
                figureTitles(std::string(kRowTitle), sides.sampled()),
                {}};
    for (std::size_t line = 0; line <= kTargetRows; ++line) {
      const std::size_t slot = slotOf(line);
      std::vector<std::string> row{slot == kTotalSlot ? std::string(kTotalsTitle)
                                                      : std::to_string(slot)};
      const auto sampled = [&](const PlayedSetup& played) {
        return played.bomb->texts[slot].*figure.text;
      };
      if (sides.sampled()) row.push_back(sampled(*sides.playedA));
      row.push_back(meanCell(sides.exactA.meanTenths(slot, figure)));
      if (sides.sampled()) row.push_back(sampled(*sides.playedB));
      row.push_back(meanCell(sides.exactB.meanTenths(slot, figure)));
      row.push_back(changeCell(meanDifference(sides.exactA, sides.exactB, slot, figure)));
      table.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Json bombDifference(const Sides& sides) {
  const auto lineJson = [&](std::size_t slot) {
    Json line = Json::object();
    for (const BombFigure& figure : kBombFigures) {
      const auto tenths = meanDifference(sides.exactA, sides.exactB, slot, figure);
      line[figure.key] = tenths ? Json(static_cast<double>(*tenths) / 10.0) : Json(nullptr);
    }
    return line;
  };
  Json rows = Json::array();
  for (std::size_t row = 1; row <= kTargetRows; ++row) rows.push_back(lineJson(row));
  return {{"rows", rows}, {"total", lineJson(kTotalSlot)}};
}

// ---- Either

std::string headingOf(const Sides& sides) {
  std::string heading = std::string(commandTitle(sides.a.command)) + ", A against B";
  if (sides.sampled()) heading += ", seed " + std::to_string(sides.a.seed.value_or(0));
  return heading;
}

std::vector<Table> figureTables(const Sides& sides) {
  return sides.a.command == Command::air ? airTables(sides) : bombTables(sides);
}

void printTable(TextOut& out, const Table& table) {
  if (!table.caption.empty()) out << table.caption << '\n';
  std::vector<Align> alignment(table.titles.size(), Align::right);
  alignment.front() = Align::left;
  TextTable text(alignment);
  text.addRow(table.titles);
  for (const auto& row : table.rows) text.addRow(row);
  text.print(out);
}

Json tableJson(const Table& table) {
  return {{"caption", table.caption}, {"titles", table.titles}, {"rows", table.rows}};
}

// B - A of the exact figures, as the series' "exact" object holds them.
Json exactDifference(const Sides& sides) {
  return sides.a.command == Command::air ? airDifference(sides) : bombDifference(sides);
}

Json viewOf(const Sides& sides) {
  Json tables = Json::array();
  for (const Table& table : figureTables(sides)) tables.push_back(tableJson(table));
  const Table settings = settingsTable(sides);
  Json changed = Json::array();
  for (const auto& row : settings.rows) changed.push_back(row[1] != row[2]);
  Json settingsJson = tableJson(settings);
  settingsJson["changed"] = changed;
  return {{"heading", headingOf(sides)},
          {"hint", sides.sampled() ? kSampledHint : kExactHint},
          {"settings", settingsJson},
          {"tables", tables}};
}

class VersusAnswer : public Answer {
 public:
  VersusAnswer(PlayedSetup a, PlayedSetup b) : m_a(std::move(a)), m_b(std::move(b)) {}

  void printForPeople(TextOut& out) const override {
    const Sides sides = this->sides();
    out << headingOf(sides) << '\n';
    printTable(out, settingsTable(sides));
    for (const Table& table : figureTables(sides)) {
      out << '\n';
      printTable(out, table);
    }
  }

  Json json() const override {
    return {{"a", m_a.answer->json()},
            {"b", m_b.answer->json()},
            {"difference", {{"exact", exactDifference(sides())}}}};
  }

  // A's lines, then B's under the same header: each line names its own settings.
  void printCsv(TextOut& out) const override {
    m_a.answer->printCsv(out);
    TextOut b;
    m_b.answer->printCsv(b);
    out << std::string_view(b.str()).substr(b.str().find('\n') + 1);
  }

  Sides sides() const { return {m_a.setup, m_b.setup, &m_a, &m_b, m_a.exact, m_b.exact}; }

 private:
  PlayedSetup m_a;
  PlayedSetup m_b;
};

}  // namespace

std::unique_ptr<Answer> versusAnswer(const Setup& a, const Setup& b, std::uint32_t seed,
                                     bool exact) {
  return std::make_unique<VersusAnswer>(played(a, seed, exact), played(b, seed, exact));
}

Json comparison(const Setup& a, const Setup& b) {
  if (!a.seed) {
    const ExactFigures exactA = exactFigures(a);
    const ExactFigures exactB = exactFigures(b);
    return {{"json", nullptr}, {"view", viewOf({a, b, nullptr, nullptr, exactA, exactB})}};
  }
  const VersusAnswer answer(played(a, *a.seed, true), played(b, *a.seed, true));
  return {{"json", answer.json()}, {"view", viewOf(answer.sides())}};
}

Json comparingWords() {
  return {
      {"pin", "Pin as A"},
      {"unpin", "Unpin"},
      {"pinHint", "Keeps these settings as A, to compare them with the settings as changed next."},
      {"pinnedHint", "Pinned as A: the settings as changed from here on are B."},
      {"ofB", "B, the settings as they are now"},
      // How many runs to play is a choice about the comparison, not about either setup.
      {"bothSetups", Json::array({kRunsFlag.substr(2)})}};
}

}  // namespace quellstone::report
