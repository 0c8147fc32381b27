// quellstone-sim --versus beside the answers it takes: B's run shown, the two
// distributions with B - A, and the line that says when A and B are the same
// setup. Each side is held to what quellstone-sim answers for it alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "run_simulator.h"
#include "text_lines.h"

namespace quellstone::cli {
namespace {

using Args = std::vector<std::string>;
using nlohmann::ordered_json;
using testing::linesOf;
using testing::simulate;
using testing::withArgs;

ordered_json simulateJson(const Args& args) { return testing::simulateWithJson(args); }

std::vector<std::string> cellsOf(const std::string& line, char separator = ' ') {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, separator);) {
    if (!cell.empty() || separator != ' ') cells.push_back(cell);
  }
  return cells;
}

// The text from the first line that starts so to the end.
std::string fromLine(const std::string& text, const std::string& start) {
  const std::size_t at = text.starts_with(start) ? 0 : text.find("\n" + start);
  EXPECT_NE(at, std::string::npos) << start << " in\n" << text;
  return at == std::string::npos ? "" : text.substr(at == 0 ? 0 : at + 1);
}

struct BadCase {
  Args args;
  std::string error;  // the one line on stderr
};

// Each refused with its line, exit code 2 and nothing on stdout.
void expectRefused(const std::vector<BadCase>& cases) {
  for (const BadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const testing::SimulatorOutcome outcome = simulate(c.args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.error + "\n");
  }
}

// A comparison: A's flags, B's changes of them, and B's flags alone.
struct Compared {
  Args a;
  std::string changes;
  Args b;
};

struct ShownCase {
  Compared setups;
  std::string show;
};

// The run shown is B's, told as B alone tells it: under B's key in JSON, after
// the tables for people; A keeps its series alone.
TEST(VersusWithShow, ShowsBsRunAsBAloneShowsIt) {
  const std::vector<ShownCase> cases{
      {{{"air", "--seed", "4711", "--runs", "100"},
        "cv=2&runs=50",
        {"air", "--seed", "4711", "--runs", "50", "--cv", "2"}},
       "10"},
      {{{"air", "--seed", "9", "--runs", "300", "--active", "fighter"},
        "night=on",
        {"air", "--seed", "9", "--runs", "300", "--active", "fighter", "--night", "on"}},
       "ax2"},
      // No run of B's series was so.
      {{{"air", "--seed", "1", "--runs", "20"},
        "inactive=bomber&hex=active",
        {"air", "--seed", "1", "--runs", "20", "--inactive", "bomber", "--hex", "active"}},
       "DX2"},
      {{{"bomb", "--seed", "3", "--runs", "200"},
        "sf=25,25,25,25,25,25,25,25,25,25",
        {"bomb", "--seed", "3", "--runs", "200", "--sf", "25,25,25,25,25,25,25,25,25,25"}},
       "total:40"},
  };
  for (const ShownCase& c : cases) {
    const Args versus = withArgs(c.setups.a, {"--versus", c.setups.changes, "--show", c.show});
    SCOPED_TRACE(::testing::PrintToString(versus));
    const Args b = withArgs(c.setups.b, {"--show", c.show});
    for (const Args& exact : {Args{}, Args{"--exact"}}) {
      const ordered_json compared = simulateJson(withArgs(versus, exact));
      EXPECT_EQ(compared["b"], simulateJson(withArgs(b, exact)));
      EXPECT_EQ(compared["a"], simulateJson(withArgs(c.setups.a, exact)));
    }
    const testing::SimulatorOutcome people = simulate(versus);
    ASSERT_EQ(people.exitCode, 0) << people.err;
    const std::string alone = simulate(b).out;
    // A run's account starts with its number; where none was so, one line tells why.
    const std::string run = alone.find("\nRun ") != std::string::npos
                                ? fromLine(alone, "Run ")
                                : alone.substr(alone.rfind('\n', alone.size() - 2) + 1);
    EXPECT_TRUE(people.out.ends_with("\nA run of B's series, die by die\n" + run)) << people.out;
  }
}

// The run is one of B's series: its number and bound are read against B's
// settings, and a missing one names B's allowed values.
TEST(VersusWithShow, TheRunIsReadAgainstB) {
  EXPECT_EQ(simulateJson({"air", "--seed", "2", "--runs", "10", "--versus", "runs=100", "--show",
                          "60"})["b"]["run"]["number"],
            60);
  EXPECT_EQ(simulateJson({"bomb", "--seed", "2", "--runs", "10", "--repair-cost", "off", "--versus",
                          "repair-cost=on", "--show", "total:3"})["b"]["run"]["total"]
                .is_number(),
            true);
  const std::vector<BadCase> bad{
      {{"air", "--runs", "100", "--versus", "runs=50", "--show", "60"},
       "quellstone-sim air: --show: \"60\" is not allowed; allowed values: whole numbers from 1 "
       "to 50, or a counter: AX2, AX1, AA, AC, DX2, DX1, DA, DC (any case)"},
      {{"air", "--show", "60", "--runs", "100", "--versus", "runs=50"},
       "quellstone-sim air: --show: \"60\" is not allowed; allowed values: whole numbers from 1 "
       "to 50, or a counter: AX2, AX1, AA, AC, DX2, DX1, DA, DC (any case)"},
      {{"air", "--versus", "runs=50", "--show"},
       "quellstone-sim air: --show: value missing; allowed values: whole numbers from 1 to 50, or "
       "a counter: AX2, AX1, AA, AC, DX2, DX1, DA, DC (any case)"},
      {{"bomb", "--versus", "repair-cost=off", "--show", "total:3"},
       "quellstone-sim bomb: --show: \"total:3\" is not allowed without the factory repair cost "
       "included; "
       "allowed values: whole numbers from 1 to 10000, or points:K (K from 0 to 9), or "
       "factories:K (K from 0 to 6)"},
      {{"air", "--versus", "cv=0", "--show", "1", "--csv"},
       "quellstone-sim air: --csv with --show would hold two tables; allowed: --show for people "
       "or with --json"},
  };
  expectRefused(bad);
}

const std::vector<Compared> kSpreads{
    {{"bomb"}, "sf=25,2,4,7,10,14,19,25,25,0", {"bomb", "--sf", "25,2,4,7,10,14,19,25,25,0"}},
    // B reaches further than A, and has no total.
    {{"bomb", "--fac", "0,0,0,0,0,0,0,0,0,0"},
     "fac=5,5,5,5,5,5,5,5,5,5&repair-cost=off",
     {"bomb", "--fac", "5,5,5,5,5,5,5,5,5,5", "--repair-cost", "off"}},
    // A has no total, and destroys no factories.
    {{"bomb", "--factory-destruction", "off", "--repair-cost", "off", "--intercepted",
      "1,1,1,1,1,0,0,0,0,0"},
     "factory-destruction=on&repair-cost=on",
     {"bomb", "--intercepted", "1,1,1,1,1,0,0,0,0,0"}},
};

// k's chance in a spread's JSON, 0 beyond the most it reaches.
double chanceAt(const ordered_json& figure, std::size_t k, const char* key) {
  const ordered_json& values = figure["values"];
  return k < values.size() ? values[k][key].get<double>() : 0.0;
}

// Each side's distribution is its own alone; B - A of each figure goes from
// k = 0 to the most that either reaches, and is null where a side has none.
TEST(VersusWithDistribution, EachSideIsItsOwnAndTheDifferenceIsBMinusA) {
  for (const Compared& c : kSpreads) {
    for (const Args& series : {Args{}, Args{"--seed", "8", "--runs", "100"}}) {
      const Args versus =
          withArgs(c.a, withArgs(series, {"--versus", c.changes, "--distribution"}));
      SCOPED_TRACE(::testing::PrintToString(versus));
      const ordered_json compared = simulateJson(versus);
      const ordered_json a = simulateJson(withArgs(c.a, withArgs(series, {"--distribution"})));
      const ordered_json b = simulateJson(withArgs(c.b, withArgs(series, {"--distribution"})));
      EXPECT_EQ(compared["a"], a);
      EXPECT_EQ(compared["b"], b);
      EXPECT_TRUE(compared["difference"].contains("exact"));
      for (const char* key : {"points", "factories", "total"}) {
        SCOPED_TRACE(key);
        const ordered_json& change = compared["difference"]["distribution"][key];
        const ordered_json& before = a["distribution"][key];
        const ordered_json& after = b["distribution"][key];
        if (before.is_null() || after.is_null()) {
          EXPECT_TRUE(change.is_null());
          continue;
        }
        const std::size_t reach = std::max(before["values"].size(), after["values"].size());
        ASSERT_EQ(change["values"].size(), reach);
        for (std::size_t k = 0; k < reach; ++k) {
          EXPECT_EQ(change["values"][k]["k"], k);
          EXPECT_DOUBLE_EQ(change["values"][k]["p"],
                           chanceAt(after, k, "p") - chanceAt(before, k, "p"));
          EXPECT_DOUBLE_EQ(change["values"][k]["atLeast"],
                           chanceAt(after, k, "atLeast") - chanceAt(before, k, "atLeast"));
        }
        for (const char* measure : {"mean", "sd"}) {
          EXPECT_DOUBLE_EQ(change[measure],
                           after[measure].get<double>() - before[measure].get<double>());
        }
        for (const char* percentile : {"p10", "median", "p90"}) {
          EXPECT_EQ(change[percentile],
                    after[percentile].get<int>() - before[percentile].get<int>());
        }
      }
    }
  }
}

// The table of one figure under its name, each line's cells, its header first.
std::vector<std::vector<std::string>> figureTable(const std::string& text,
                                                  const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = linesOf(fromLine(text, name));
  const auto isValue = [](const std::string& cell) {
    return cell.find_first_not_of("0123456789") == std::string::npos;
  };
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = cellsOf(lines[i]);
    if (cells.empty() || (i > 1 && !isValue(cells.front()))) break;
    rows.push_back(cells);
  }
  return rows;
}

// For people, each k's line holds A's and B's chances as each alone tells
// them, and B - A; for CSV, each k's line A's and B's as each alone prints them.
TEST(VersusWithDistribution, PeopleAndCsvReadEachSideAsAlone) {
  const Compared& c = kSpreads[1];
  const std::string compared =
      simulate(withArgs(c.a, {"--versus", c.changes, "--distribution"})).out;
  const std::string sideBySide = fromLine(compared, "Exact distribution per run, A against B");
  const std::string a = simulate(withArgs(c.a, {"--distribution"})).out;
  const std::string b = simulate(withArgs(c.b, {"--distribution"})).out;
  for (const std::string figure : {"Points", "Factories"}) {
    SCOPED_TRACE(figure);
    const auto rows = figureTable(sideBySide, figure);
    const auto rowsA = figureTable(a, figure);
    const auto rowsB = figureTable(b, figure);
    ASSERT_EQ(rows.size(), std::max(rowsA.size(), rowsB.size()));
    EXPECT_EQ(rows.front(),
              (std::vector<std::string>{"k", "P(=", "k)", "A", "P(=", "k)", "B", "B", "-", "A",
                                        "P(>=", "k)", "A", "P(>=", "k)", "B", "B", "-", "A"}));
    for (std::size_t k = 1; k < rows.size(); ++k) {
      // Beyond the most a side reaches, its chances are nil.
      const auto side = [&](const auto& alone, std::size_t cell) {
        return k < alone.size() ? alone[k][cell] + " %" : std::string("0.000 %");
      };
      const std::vector<std::string>& row = rows[k];
      ASSERT_EQ(row.size(), 11u) << ::testing::PrintToString(row);
      EXPECT_EQ(row[1] + " " + row[2], side(rowsA, 1));
      EXPECT_EQ(row[3] + " " + row[4], side(rowsB, 1));
      EXPECT_EQ(row[6] + " " + row[7], side(rowsA, 3));
      EXPECT_EQ(row[8] + " " + row[9], side(rowsB, 3));
    }
  }
  // B has no total: its columns read "-".
  const auto total = figureTable(sideBySide, "Total");
  ASSERT_GE(total.size(), 2u);
  EXPECT_EQ(total[1],
            (std::vector<std::string>{"0", "100.000", "%", "-", "-", "100.000", "%", "-", "-"}));

  const std::vector<std::string> csv =
      linesOf(simulate(withArgs(c.a, {"--versus", c.changes, "--distribution", "--csv"})).out);
  const std::vector<std::string> csvA =
      linesOf(simulate(withArgs(c.a, {"--distribution", "--csv"})).out);
  const std::vector<std::string> csvB =
      linesOf(simulate(withArgs(c.b, {"--distribution", "--csv"})).out);
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.front(), "figure,k,a_p,a_atLeast,b_p,b_atLeast,difference_p,difference_atLeast");
  // Each side alone: "figure,k,p,atLeast" by figure and k.
  const auto aloneCells = [](const std::vector<std::string>& lines, const std::string& figure,
                             const std::string& k) {
    for (const std::string& line : lines) {
      const std::vector<std::string> cells = cellsOf(line, ',');
      if (cells[0] == figure && cells[1] == k) return std::vector<std::string>{cells[2], cells[3]};
    }
    return std::vector<std::string>{"0", "0"};
  };
  for (std::size_t i = 1; i < csv.size(); ++i) {
    SCOPED_TRACE(csv[i]);
    std::vector<std::string> cells = cellsOf(csv[i], ',');
    cells.resize(8);
    EXPECT_NE(cells[0], "") << "a figure";
    const auto ofA = aloneCells(csvA, cells[0], cells[1]);
    EXPECT_EQ((std::vector<std::string>{cells[2], cells[3]}), ofA);
    if (cells[0] == "total") {
      EXPECT_EQ((std::vector<std::string>{cells[4], cells[5], cells[6], cells[7]}),
                (std::vector<std::string>(4, "")))
          << "B has no total";
    } else {
      EXPECT_EQ((std::vector<std::string>{cells[4], cells[5]}),
                aloneCells(csvB, cells[0], cells[1]));
    }
  }
}

TEST(VersusWithDistribution, TheAnswersItCannotGoWithAreRefused) {
  const std::vector<BadCase> cases{
      {{"bomb", "--versus", "runs=5", "--distribution", "--exact"},
       "quellstone-sim bomb: --exact needs a series, and --distribution plays none without "
       "--runs or --seed; allowed: --exact with --runs or --seed"},
      {{"bomb", "--versus", "runs=5", "--distribution", "--csv", "--seed", "1"},
       "quellstone-sim bomb: --csv with --distribution prints the distribution alone; allowed: "
       "--csv without --runs and --seed, or --json for the series and the distribution together"},
      {{"bomb", "--versus", "runs=5", "--distribution", "--what-if"},
       "quellstone-sim bomb: --versus and --what-if exclude each other; allowed: one of them "
       "(--versus compares two series, side by side)"},
  };
  expectRefused(cases);
}

// Where B's changes leave A as it is, a line above the tables says so, and
// JSON's "same_setup" is true; a change of the runs alone makes another setup.
TEST(VersusOfTheSameSetup, SaysSoAboveTheTables) {
  const std::string note = "A and B are the same setup: every figure of B equals A's.";
  const struct {
    Args args;
    bool same;
  } cases[] = {
      {{"air", "--seed", "1", "--runs", "10", "--versus", "cv=-1"}, true},
      {{"air", "--seed", "1", "--runs", "10", "--cv", "3", "--versus", "cv=0&cv=3"}, true},
      {{"air", "--seed", "1", "--runs", "10", "--versus", "runs=11"}, false},
      {{"air", "--seed", "1", "--runs", "10", "--versus", "night=on"}, false},
      {{"bomb", "--seed", "1", "--runs", "10", "--versus", "repair-cost=on"}, true},
      {{"bomb", "--versus", "fac=1,1,1,1,1,1,1,1,1,1", "--distribution"}, true},
      {{"bomb", "--versus", "fac=2,1,1,1,1,1,1,1,1,1", "--distribution"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(simulateJson(c.args)["same_setup"], c.same);
    const std::vector<std::string> lines = linesOf(simulate(c.args).out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("A against B") ||
                lines[0].find("A against B, seed") != std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1] == note, c.same) << lines[1];
    EXPECT_TRUE(lines[c.same ? 2 : 1].starts_with("Setting")) << "the note stands above the tables";
  }
}

}  // namespace
}  // namespace quellstone::cli
