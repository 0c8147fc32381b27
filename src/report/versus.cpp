#include "versus.h"

#include <string>
#include <vector>

#include "air_combat_odds.h"
#include "air_outcomes.h"
#include "bomb_figures.h"
#include "bombardment_odds.h"
#include "figure_texts.h"
#include "flags.h"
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

// Each side's series where both were played; the exact figures always.
struct Sides {
  const Setup& a;
  const Setup& b;
  const PlayedSetup* playedA;
  const PlayedSetup* playedB;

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

std::vector<Table> airTables(const Sides& sides) {
  const AirCombatOdds exactA = exactAirCombatOdds(sides.a.air);
  const AirCombatOdds exactB = exactAirCombatOdds(sides.b.air);
  std::vector<Table> tables;
  for (const AirSide& side : kAirSides) {
    Table table{std::string(side.names.aircraft), figureTitles("Result", sides.sampled()), {}};
    for (const OutcomeRow& outcome : kOutcomeRows) {
      const TallyIndex counter = outcome.*side.counter;
      const double a = exactA.probability(counter);
      const double b = exactB.probability(counter);
      std::vector<std::string> row{outcome.label};
      const auto sampled = [&](const PlayedSetup& played) {
        return sampledShareText(tally(played.air->tallies, counter), played.setup.air.runs,
                                Telling::table);
      };
      if (sides.sampled()) row.push_back(sampled(*sides.playedA));
      row.push_back(chanceText(a, Telling::table));
      if (sides.sampled()) row.push_back(sampled(*sides.playedB));
      row.insert(row.end(), {chanceText(b, Telling::table), chanceChangeText(b - a)});
      table.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Json airDifference(const Setup& a, const Setup& b) {
  const AirCombatOdds exactA = exactAirCombatOdds(a.air);
  const AirCombatOdds exactB = exactAirCombatOdds(b.air);
  Json difference = Json::object();
  for (int counter = 0; counter < kTallyCount; ++counter) {
    const auto index = static_cast<TallyIndex>(counter);
    difference[kTallyNames[index]] = exactB.probability(index) - exactA.probability(index);
  }
  return difference;
}

// ---- The bombardment

using LineOdds = std::array<BombardmentLineOdds, kTargetRows + 1>;

LineOdds bombOdds(const Setup& setup) {
  return exactBombardmentOdds(setup.bomb.targets, setup.bomb.allowFactoryDestruction);
}

// A line's slot: rows 1 .. 10, then the totals in slot 0.
std::size_t slotOf(std::size_t line) { return line < kTargetRows ? line + 1 : kTotalSlot; }

std::vector<Table> bombTables(const Sides& sides) {
  const LineOdds exactA = bombOdds(sides.a);
  const LineOdds exactB = bombOdds(sides.b);
  std::vector<Table> tables;
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    const BombFigure& figure = kBombFigures[f];
    Table table{std::string(figure.name) + ", mean per run",
                figureTitles(std::string(kRowTitle), sides.sampled()),
                {}};
    const bool shownA = figure.shownWith(sides.a.bomb);
    const bool shownB = figure.shownWith(sides.b.bomb);
    for (std::size_t line = 0; line <= kTargetRows; ++line) {
      const std::size_t slot = slotOf(line);
      const FigureOdds& a = exactA[slot].*figure.odds;
      const FigureOdds& b = exactB[slot].*figure.odds;
      std::vector<std::string> row{slot == kTotalSlot ? std::string(kTotalsTitle)
                                                      : std::to_string(slot)};
      const auto sampled = [&](const PlayedSetup& played) {
        return played.bomb->texts[slot].*figure.text;
      };
      const auto exactText = [](bool shown, const FigureOdds& odds) {
        return shown ? exactMeanText(odds) : std::string(kNoFigure);
      };
      if (sides.sampled()) row.push_back(sampled(*sides.playedA));
      row.push_back(exactText(shownA, a));
      if (sides.sampled()) row.push_back(sampled(*sides.playedB));
      row.push_back(exactText(shownB, b));
      row.push_back(shownA && shownB ? meanChangeText(b.meanTenths - a.meanTenths)
                                     : std::string(kNoFigure));
      table.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Json bombDifference(const Setup& a, const Setup& b) {
  const LineOdds exactA = bombOdds(a);
  const LineOdds exactB = bombOdds(b);
  const auto lineJson = [&](std::size_t slot) {
    Json line = Json::object();
    for (const BombFigure& figure : kBombFigures) {
      const bool shown = figure.shownWith(a.bomb) && figure.shownWith(b.bomb);
      const std::int64_t tenths =
          (exactB[slot].*figure.odds).meanTenths - (exactA[slot].*figure.odds).meanTenths;
      line[figure.key] = shown ? Json(static_cast<double>(tenths) / 10.0) : Json(nullptr);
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

class VersusAnswer : public Answer {
 public:
  VersusAnswer(PlayedSetup a, PlayedSetup b) : m_a(std::move(a)), m_b(std::move(b)) {}

  void printForPeople(TextOut& out) const override {
    const Sides sides{m_a.setup, m_b.setup, &m_a, &m_b};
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
            {"difference", {{"exact", exactDifference(m_a.setup, m_b.setup)}}}};
  }

  // A's lines, then B's under the same header: each line names its own settings.
  void printCsv(TextOut& out) const override {
    m_a.answer->printCsv(out);
    TextOut b;
    m_b.answer->printCsv(b);
    out << std::string_view(b.str()).substr(b.str().find('\n') + 1);
  }

 private:
  PlayedSetup m_a;
  PlayedSetup m_b;
};

}  // namespace

Json exactDifference(const Setup& a, const Setup& b) {
  return a.command == Command::air ? airDifference(a, b) : bombDifference(a, b);
}

std::unique_ptr<Answer> versusAnswer(PlayedSetup a, PlayedSetup b) {
  return std::make_unique<VersusAnswer>(std::move(a), std::move(b));
}

Json versusView(const Setup& a, const Setup& b, const PlayedSetup* playedA,
                const PlayedSetup* playedB) {
  const Sides sides{a, b, playedA, playedB};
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
