// quellstone-sim --card in-process: the air combat's card is, CV by CV, the
// exact odds that --exact gives for each setup run directly; the
// bombardment's is, column by column, the distribution that --distribution
// gives for a run whose one row rolls there; the people's table and the CSV
// carry the same figures as the JSON; and the link at its foot opens the
// card's setup with the card on display.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "flags.h"
#include "link.h"
#include "run_simulator.h"
#include "text_lines.h"

namespace quellstone::cli {
namespace {

using namespace report;
using Args = std::vector<std::string>;
using nlohmann::ordered_json;
using testing::linesOf;
using testing::simulate;
using testing::withArgs;

ordered_json simulateJson(const Args& args) { return testing::simulateWithJson(args); }

// The pairings of the air combat's cards: the defaults, and each that the
// rules treat apart (two fighters, a bomber inactive, two bombers, night with
// nightfighters, the hex and bounce combat).
const std::vector<Args> kPairings{
    {},
    {"--active", "fighter", "--bounce", "off", "--hex", "sea"},
    {"--inactive", "bomber", "--active", "fighter", "--hex", "active"},
    {"--inactive", "bomber"},
    {"--night", "on", "--active", "fighter", "--inactive-nf", "on"},
    {"--night", "on", "--active-nf", "on", "--hex", "active", "--bounce", "off"},
};

TEST(OddsCard, EachAirRowIsTheExactOddsOfItsCvRunDirectly) {
  for (const Args& pairing : kPairings) {
    SCOPED_TRACE(::testing::PrintToString(pairing));
    const ordered_json card = simulateJson(withArgs({"air", "--card"}, pairing));
    ASSERT_EQ(card.size(), 1u);
    const ordered_json& body = card["card"];
    ASSERT_EQ(body.size(), 2u);
    // The settings as a series' JSON gives them, but the CV, which every row has.
    ordered_json settings =
        simulateJson(withArgs({"air", "--runs", "1", "--seed", "0"}, pairing))["settings"];
    settings.erase("cv");
    EXPECT_EQ(body["settings"], settings);
    ASSERT_EQ(body["rows"].size(), 18u);
    std::int32_t cv = kMinCombatValue;
    for (const ordered_json& row : body["rows"]) {
      SCOPED_TRACE(cv);
      EXPECT_EQ(row["cv"], cv);
      const Args direct = withArgs(
          {"air", "--cv", std::to_string(cv), "--runs", "1", "--seed", "0", "--exact"}, pairing);
      const ordered_json exact = simulateJson(direct)["exact"];
      EXPECT_EQ(row["exact"], exact) << "the counters' chances, in their order";
      EXPECT_EQ(row["destroyed"]["active"].get<double>(),
                exact["AX2"].get<double>() + exact["AX1"].get<double>());
      EXPECT_EQ(row["destroyed"]["inactive"].get<double>(),
                exact["DX2"].get<double>() + exact["DX1"].get<double>());
      ++cv;
    }
  }
}

// "2-3" is 2 .. 3, "25+" 25 .. 25, "0" 0 .. 0: the fewest and the most
// factors of the column that the bombardment takes.
std::pair<int, int> factorsOf(const std::string& column) {
  int first = 0;
  int last = 0;
  if (column.ends_with('+')) return {std::stoi(column), kMaxStrategicFactors};
  if (std::sscanf(column.c_str(), "%d-%d", &first, &last) == 2) return {first, last};
  return {std::stoi(column), std::stoi(column)};
}

// One row at the factors, with 5 factories and the interception, the others without factors.
Args oneRowRun(int factors, int intercepted) {
  return {"bomb",
          "--sf",
          std::to_string(factors) + ",0,0,0,0,0,0,0,0,0",
          "--fac",
          "5,1,1,1,1,1,1,1,1,1",
          "--intercepted",
          std::to_string(intercepted) + ",0,0,0,0,0,0,0,0,0",
          "--distribution"};
}

TEST(OddsCard, EachBombardmentRowIsTheDistributionOfARunRollingOnlyThere) {
  const ordered_json rows = simulateJson({"bomb", "--card"})["card"]["rows"];
  const std::vector<std::string> columns{"0",     "1",     "2-3",   "4-6", "7-9",
                                         "10-13", "14-18", "19-24", "25+"};
  ASSERT_EQ(rows.size(), 2 * columns.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ordered_json& row = rows[i];
    SCOPED_TRACE(row.dump());
    EXPECT_EQ(row["column"], columns[i / 2]);
    EXPECT_EQ(row["intercepted"], i % 2) << "not intercepted, then intercepted";
    const auto [fewest, most] = factorsOf(row["column"]);
    for (const int factors : {fewest, most}) {
      const ordered_json spread =
          simulateJson(oneRowRun(factors, row["intercepted"]))["distribution"];
      EXPECT_EQ(row["points"], spread["points"]["mean"]) << factors << " SF";
      EXPECT_EQ(row["factories"], spread["factories"]["mean"]);
      for (const auto& [key, figure] :
           {std::pair{"points_at_least", "points"}, std::pair{"factories_at_least", "factories"}}) {
        const ordered_json& values = spread[figure]["values"];
        ASSERT_EQ(row[key].size(), std::string(figure) == "points" ? 5u : 3u);
        for (std::size_t k = 1; k <= row[key].size(); ++k) {
          const double expected = k < values.size() ? values[k]["atLeast"].get<double>() : 0.0;
          EXPECT_EQ(row[key][k - 1].get<double>(), expected) << key << " " << k;
        }
      }
    }
  }
}

// The long-run averages per roll with 5 factories, as the rules tell them.
TEST(OddsCard, TheRulesAveragesAreFourOfItsCells) {
  const ordered_json rows = simulateJson({"bomb", "--card"})["card"]["rows"];
  const struct {
    std::string column;
    int intercepted;
    double points;
    double factories;
  } cells[] = {
      {"25+", 0, 3.2, 0.9}, {"25+", 1, 2.8, 0.6}, {"10-13", 0, 1.9, 0.2}, {"1", 1, 0.3, 0}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.column);
    bool found = false;
    for (const ordered_json& row : rows) {
      if (row["column"] != cell.column || row["intercepted"] != cell.intercepted) continue;
      found = true;
      EXPECT_DOUBLE_EQ(row["points"], cell.points);
      EXPECT_DOUBLE_EQ(row["factories"], cell.factories);
    }
    EXPECT_TRUE(found);
  }
}

// A chance as the card tells it: in percent with one decimal, never nil or
// certain where it is neither.
std::string cardText(double chance) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 100 * chance);
  const std::string shown = text;
  if (chance > 0 && shown == "0.0") return "<0.1";
  if (chance < 1 && shown == "100.0") return ">99.9";
  return shown;
}

std::string tenthsText(double mean) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", mean);
  return text;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Each row's texts, as the card tells them for people: the air combat's CV
// and each side's four chances and destroyed, the bombardment's column,
// interception, means and chances of at least k.
std::vector<std::vector<std::string>> expectedLines(const ordered_json& card) {
  std::vector<std::vector<std::string>> lines;
  for (const ordered_json& row : card["rows"]) {
    std::vector<std::string> words;
    if (row.contains("cv")) {
      const int cv = row["cv"];
      words.push_back(std::to_string(cv));
      if (cv > 0) words.back().insert(0, 1, '+');
      for (const auto& [side, first] : {std::pair{"active", 0}, std::pair{"inactive", 4}}) {
        for (int i = first; i < first + 4; ++i) {
          words.push_back(cardText(std::next(row["exact"].begin(), i)->get<double>()));
        }
        words.push_back(cardText(row["destroyed"][side]));
      }
    } else {
      words.push_back(row["column"]);
      words.emplace_back(row["intercepted"] == 1 ? "yes" : "no");
      words.push_back(tenthsText(row["points"]));
      words.push_back(tenthsText(row["factories"]));
      for (const char* key : {"points_at_least", "factories_at_least"}) {
        for (const ordered_json& chance : row[key]) words.push_back(cardText(chance));
      }
    }
    lines.push_back(words);
  }
  return lines;
}

const std::vector<Args> kCards{{"air", "--card"},
                               {"air", "--card", "--night", "on", "--inactive", "bomber"},
                               {"bomb", "--card"}};

TEST(OddsCard, ForPeopleTheTableTellsTheJsonsFiguresAndTheFootItsLink) {
  for (const Args& args : kCards) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ordered_json card = simulateJson(args)["card"];
    const testing::SimulatorOutcome people = simulate(args);
    ASSERT_EQ(people.exitCode, 0) << people.err;
    const std::vector<std::string> lines = linesOf(people.out);
    const std::vector<std::vector<std::string>> expected = expectedLines(card);
    // The table's lines come right under its header, which starts with the first column's title.
    const std::string firstTitle = args[0] == "air" ? "CV" : "SF";
    std::size_t header = 0;
    while (header < lines.size() && !lines[header].starts_with(firstTitle + " ")) ++header;
    ASSERT_LT(header + expected.size(), lines.size()) << people.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(wordsOf(lines[header + 1 + i]), expected[i]);
    }
    EXPECT_EQ(lines[lines.size() - 2], "Quellstone Simulator " QUELLSTONE_VERSION);
    EXPECT_TRUE(lines.back().starts_with("On the page: its address, then #")) << lines.back();
  }
}

// The link at the card's foot opens the page at the card's setup (all but the
// CV and the runs, which the card has no use for) with the card on display.
TEST(OddsCard, TheLinkAtItsFootOpensItsSetupWithTheCard) {
  for (const Args& pairing : kPairings) {
    for (const std::string command : {"air", "bomb"}) {
      if (command == "bomb" && !pairing.empty()) continue;
      SCOPED_TRACE(command + " " + ::testing::PrintToString(pairing));
      const std::string foot = linesOf(simulate(withArgs({command, "--card"}, pairing)).out).back();
      const std::string link = foot.substr(foot.find('#') + 1);
      const std::size_t mark = link.find('?');
      const QuerySettings read = readLink(link.substr(0, mark), link.substr(mark + 1));
      EXPECT_TRUE(read.problems.empty());
      EXPECT_TRUE(read.card);
      EXPECT_FALSE(read.setup.seed.has_value());
      // The pairing's own settings, and the defaults for those the link leaves out.
      report::Setup expected = defaultSetup(read.setup.command);
      for (std::size_t i = 0; i + 1 < pairing.size(); i += 2) {
        const ValueFlag* flag = valueFlag(Command::air, pairing[i]);
        ASSERT_NE(flag, nullptr);
        EXPECT_FALSE(flag->read(*flag, pairing[i + 1], expected));
      }
      EXPECT_EQ(read.setup.air, expected.air);
      EXPECT_EQ(read.setup.bomb, expected.bomb);
      EXPECT_EQ(read.setup.command, command == "air" ? Command::air : Command::bomb);
    }
  }
}

// CSV holds the JSON's figures, each read back as the same double.
TEST(OddsCard, CsvHasALinePerRowWithTheJsonsFigures) {
  for (const Args& args : kCards) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ordered_json rows = simulateJson(args)["card"]["rows"];
    const testing::SimulatorOutcome csv = simulate(withArgs(args, {"--csv"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> lines = linesOf(csv.out);
    ASSERT_EQ(lines.size(), rows.size() + 1);
    const bool air = args[0] == "air";
    EXPECT_TRUE(lines[0].starts_with(air ? "cv,bounce,night,hex,active,inactive,active_nf,"
                                           "inactive_nf,AX2,AX1,AA,AC,DX2,DX1,DA,DC,"
                                           "destroyed_active,destroyed_inactive"
                                         : "column,intercepted,points,factories,"
                                           "points_at_least_1,"))
        << lines[0];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::vector<std::string> cells;
      std::istringstream in(lines[i + 1]);
      for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
      std::vector<double> expected;
      const ordered_json& row = rows[i];
      if (air) {
        for (const auto& [key, chance] : row["exact"].items()) expected.push_back(chance);
        for (const auto& [key, chance] : row["destroyed"].items()) expected.push_back(chance);
        cells.erase(cells.begin(), cells.begin() + 8);  // the CV and the seven settings
      } else {
        expected = {row["points"], row["factories"]};
        for (const char* key : {"points_at_least", "factories_at_least"}) {
          for (const ordered_json& chance : row[key]) expected.push_back(chance);
        }
        cells.erase(cells.begin(), cells.begin() + 2);  // the column and the interception
      }
      ASSERT_EQ(cells.size(), expected.size()) << lines[i + 1];
      for (std::size_t c = 0; c < cells.size(); ++c) {
        EXPECT_EQ(std::stod(cells[c]), expected[c]) << lines[i + 1];
      }
    }
  }
}

}  // namespace
}  // namespace quellstone::cli
