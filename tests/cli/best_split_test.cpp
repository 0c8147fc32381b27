// quellstone-sim bomb --best-split in-process: every split it lists has the
// figures that its own command, run with --exact and with --distribution,
// gives; the link in its JSON opens the same setup and aim; a series is
// played beside it only with --runs or --seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "best_split.h"
#include "link.h"
#include "run_simulator.h"
#include "settings_text.h"

namespace quellstone::cli {
namespace {

using namespace report;
using Args = std::vector<std::string>;
using nlohmann::ordered_json;

using testing::simulate;
using testing::simulateWithJson;
using testing::withArgs;

// One setup and the aim asked of it. The aim is written twice: as the flag's text, and as the
// figure and bound that look it up in the distribution, so "total:12" has to go with "total" and
// 12. An empty figure goes with an empty aim, where no bound applies.
struct SplitCase {
  Args flags;
  std::string aim;  // empty: --best-split alone
  std::string figure;
  int atLeast;
};

// A force of 30 SF on three rows of two factories each, the third intercepted. The series test
// below spells out this setup's CSV row, so other numbers here need other figures there.
const Args kThreeTargets{"--sf",          "10,10,10,0,0,0,0,0,0,0", "--fac", "2,2,2,0,0,0,0,0,0,0",
                         "--intercepted", "0,0,1,0,0,0,0,0,0,0"};

// Between them the cases have a bound on each figure, none at all, the repair cost off and factory
// destruction off. The fourth also puts 11 of its 20 SF on rows without a factory (rows 2, 4 and
// 10).
const std::vector<SplitCase> kCases{
    {kThreeTargets, "total:12", "total", 12},
    {kThreeTargets, "", "", 0},
    {{"--repair-cost", "off", "--fac", "1,2,3,4,5,1,2,3,4,5", "--intercepted",
      "0,0,0,0,0,1,1,1,1,1"},
     "points:6",
     "points",
     6},
    {{"--sf", "3,3,3,3,3,0,0,0,0,5", "--fac", "5,0,4,0,3,0,2,0,1,0", "--factory-destruction",
      "off"},
     "factories:0",
     "factories",
     0},
    {{"--sf", "25,25,25,25,0,0,0,0,0,0", "--fac", "1,1,5,5,0,0,0,0,0,3"},
     "factories:4",
     "factories",
     4},
};

Args bestSplitArgs(const SplitCase& c) {
  Args args = withArgs({"bomb"}, c.flags);
  // Joined with "=", flag and aim stay one argument, whatever is appended after them.
  args.push_back(c.aim.empty() ? "--best-split" : "--best-split=" + c.aim);
  return args;
}

// The words a shell makes of a command: no value holds a space or a quote.
Args wordsOf(const std::string& command) {
  std::istringstream in(command);
  Args words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The command of each line under the heading, without the program's name, in their order.
std::vector<Args> commandsOf(const std::string& people) {
  const std::string heading = "The command that plays each:\n";
  const std::size_t start = people.find(heading);
  EXPECT_NE(start, std::string::npos) << people;
  std::istringstream lines(people.substr(start + heading.size()));
  std::vector<Args> commands;
  for (std::string line; std::getline(lines, line);) {
    // Whatever stands before the program's name is cut off, and the first line without that name
    // ends the list, so text after the commands is not read as one.
    const std::size_t program = line.find("quellstone-sim ");
    if (program == std::string::npos) break;
    Args words = wordsOf(line.substr(program));
    words.erase(words.begin());
    commands.push_back(words);
  }
  return commands;
}

TEST(BestSplit, EachSplitListedHasTheFiguresOfItsOwnCommand) {
  for (const SplitCase& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(bestSplitArgs(c)));
    const ordered_json answer = simulateWithJson(bestSplitArgs(c))["best_split"];
    const testing::SimulatorOutcome people = simulate(bestSplitArgs(c));
    ASSERT_EQ(people.exitCode, 0) << people.err;
    std::vector<ordered_json> splits(answer["best"].begin(), answer["best"].end());
    // The force's present split goes last because the printed commands have it last too; splits
    // and commands are paired by index alone.
    splits.push_back(answer["now"]);
    const std::vector<Args> commands = commandsOf(people.out);
    // Fatal, since the loop reads commands[i] for each split.
    ASSERT_EQ(commands.size(), splits.size()) << people.out;
    for (std::size_t i = 0; i < splits.size(); ++i) {
      const ordered_json& split = splits[i];
      SCOPED_TRACE(::testing::PrintToString(commands[i]));
      const ordered_json exact = simulateWithJson(withArgs(commands[i], {"--exact"}));
      const ordered_json distribution = simulateWithJson(withArgs(commands[i], {"--distribution"}));
      for (const std::string figure : {"points", "factories", "total"}) {
        EXPECT_EQ(split["mean"][figure], exact["exact"]["total"][figure]) << figure;
      }
      EXPECT_EQ(split["mean"]["total"].is_null(), distribution["distribution"]["total"].is_null());
      std::vector<int> sf;
      int placed = 0;
      // The split is rebuilt from the rows that its command played, so the command itself is
      // checked too. With 10, 10 and 10 placed of a force of 30, spare has to be 0.
      for (const ordered_json& row : exact["rows"]) {
        sf.push_back(row["SF"]);
        placed += row["SF"].get<int>();
      }
      EXPECT_EQ(split["sf"], ordered_json(sf));
      EXPECT_EQ(split["spare"].get<int>(), answer["force"].get<int>() - placed);
      if (c.figure.empty()) {
        EXPECT_TRUE(split["at_least"].is_null());
        continue;
      }
      const ordered_json& values = distribution["distribution"][c.figure]["values"];
      // The entry at index K holds the chance of K or more. A bound past the last entry cannot be
      // reached and counts as 0; "total:12" reads index 12, which needs at least 13 entries.
      const double atLeast =
          static_cast<std::size_t>(c.atLeast) < values.size()
              ? values[static_cast<std::size_t>(c.atLeast)]["atLeast"].get<double>()
              : 0.0;
      EXPECT_DOUBLE_EQ(split["at_least"].get<double>(), atLeast);
    }
  }
}

TEST(BestSplit, TheQueryOpensTheSetupWithTheAim) {
  for (const SplitCase& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(bestSplitArgs(c)));
    const ordered_json answer = simulateWithJson(bestSplitArgs(c));
    const std::string query = answer["best_split"]["query"];
    const QuerySettings read = readLink("bomb", query);
    EXPECT_TRUE(read.problems.empty()) << query;
    ASSERT_TRUE(read.bestSplit.has_value()) << query;
    // A setup without an aim is still linked with one, and reads back as "mean".
    EXPECT_EQ(aimText(*read.bestSplit), c.aim.empty() ? "mean" : c.aim);
    // The setup that the link opens, with its aim, is answered alike (beside
    // the series of its runs, which a command names).
    Args opened = wordsOf(commandLineText(requestOf(read.setup)));
    opened.erase(opened.begin());
    opened.push_back("--best-split=" + aimText(*read.bestSplit));
    const ordered_json again = simulateWithJson(opened);
    EXPECT_EQ(again["settings"], answer["settings"]);
    EXPECT_EQ(again["best_split"], answer["best_split"]);
  }
}

TEST(BestSplit, ASeriesIsPlayedBesideItOnlyWithRunsOrSeed) {
  const Args alone = withArgs({"bomb", "--best-split"}, kThreeTargets);
  const ordered_json answer = simulateWithJson(alone);
  std::vector<std::string> keys;
  for (const auto& [key, value] : answer.items()) keys.push_back(key);
  // ordered_json keeps the order of insertion, so this checks the order of the keys as well as the
  // absence of a series.
  EXPECT_EQ(keys, (std::vector<std::string>{"settings", "rows", "best_split"}));
  // The seed is no part of the setup's splits, nor of the link that opens them.
  const ordered_json seeded = simulateWithJson(withArgs(alone, {"--seed", "3"}));
  EXPECT_EQ(seeded["seed"], 3);
  EXPECT_TRUE(seeded.contains("total"));
  EXPECT_EQ(seeded["best_split"], answer["best_split"]);
  const testing::SimulatorOutcome people = simulate(withArgs(alone, {"--runs", "40"}));
  EXPECT_TRUE(people.out.starts_with("Strategic bombardment: 40 runs, seed ")) << people.out;
  EXPECT_NE(people.out.find("\nThe best splits of the force\n"), std::string::npos) << people.out;
  // No aim leaves at_least empty, hence the comma at the end of the row, and the split is quoted
  // because it holds commas itself.
  const testing::SimulatorOutcome csv = simulate(withArgs(alone, {"--csv"}));
  EXPECT_TRUE(
      csv.out.starts_with("split,sf,spare,mean_points,mean_factories,mean_total,at_least\n"
                          "now,\"10,10,10,0,0,0,0,0,0,0\",0,4.0,0.5,6.0,\n"))
      << csv.out;
}

}  // namespace
}  // namespace quellstone::cli
