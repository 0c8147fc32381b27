// The best splits of a bombing force as the report tells them: the aim read
// in --show's words with every problem named, the JSON of the contract, the
// CSV, and the lines for people with the commands that play each split, read
// back through the command line's own parser.
#include "best_split.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "answer.h"
#include "command_line.h"
#include "link.h"

namespace quellstone::report {
namespace {

using nlohmann::ordered_json;

// Three targets of 2 factories, the third's bombers intercepted, 10 SF on each.
Setup threeTargets() {
  report::Setup setup = defaultSetup(Command::bomb);
  // The default rows carry a force and factories of their own, so they are emptied first. Without
  // this the force would not be the 30 SF (10 + 10 + 10) that the expected limits and splits below
  // rest on.
  for (BombardmentTarget& target : setup.bomb.targets) target = {};
  setup.bomb.targets[0] = {.SF = 10, .Intercepted = 0, .Fac = 2};
  setup.bomb.targets[1] = {.SF = 10, .Intercepted = 0, .Fac = 2};
  setup.bomb.targets[2] = {.SF = 10, .Intercepted = 1, .Fac = 2};
  return setup;
}

// Takes its setup by value, as the three helpers after it do, so each case alters a copy of its
// own. With the repair cost off there is no total to aim at: "total:12" is refused and the mean
// total is null.
Setup withoutRepairCost(Setup setup) {
  setup.bomb.includeRepairCost = false;
  return setup;
}

// With no factory destroyed, K for factories can only be 0, and the limit of a total falls to that
// of the points: from 22 to 6 for the three targets.
Setup withoutFactoryDestruction(Setup setup) {
  setup.bomb.allowFactoryDestruction = false;
  return setup;
}

// Leaves the SF in place, so there is a force but no row that may take it. This reaches a
// different problem than withoutForce does.
Setup withoutFactories(Setup setup) {
  for (BombardmentTarget& target : setup.bomb.targets) target.Fac = 0;
  return setup;
}

// Leaves the factories in place, so what is refused is the empty force and not the lack of a row
// to put it on.
Setup withoutForce(Setup setup) {
  for (BombardmentTarget& target : setup.bomb.targets) target.SF = 0;
  return setup;
}

// Takes the whole way of a report: the query computes the splits, the section words them, and the
// answer is printed in the format asked for. The tests therefore compare the printed text,
// rounding and column widths included, and not values held in between.
std::string answered(const Setup& setup, const SplitAim& aim, OutputFormat format) {
  SetupSections sections;
  sections.push_back(bestSplitSection(setup, aim, bestSplitQuery(setup, aim)));
  TextOut out;
  printAnswer(out, format, *setupAnswer(setup, std::move(sections)));
  return out.str();
}

// Parses the printed text back instead of looking at the JSON before printing. ordered_json keeps
// the keys in the order of the text, which the test of the contract's keys depends on.
ordered_json answeredJson(const Setup& setup, const SplitAim& aim) {
  return ordered_json::parse(answered(setup, aim, OutputFormat::json))["best_split"];
}

// ---- The aim

constexpr std::string_view kAllowed =
    "allowed values: mean (or no value), or points:K (K from 0 to 6), or factories:K (K from 0 "
    "to 4), or total:K (K from 0 to 22)";

// One value as typed after the flag, with the setup it is judged against. The setup matters
// because the limits of K come from it. `aim` is compared only where `problem` is empty.
struct AimCase {
  Setup setup;
  std::string value;
  std::string problem;  // none: read as `aim`
  SplitAim aim;
};

// The cases sit on both sides of each rule: total:22 is the last one allowed and total:23 the
// first refused, "Mean" shows that case counts, and a bare number or a missing or negative K is
// refused. The later cases change the setup, and the list of allowed values must change with it.
TEST(BestSplitAim, ReadsTheWordsOfShowAndNamesEveryProblem) {
  const std::string allowed(kAllowed);
  const std::vector<AimCase> cases{
      {threeTargets(), "", "", {}},
      {threeTargets(), "mean", "", {}},
      {threeTargets(), "total:12", "", {12, SplitFigure::total}},
      {threeTargets(), "points:6", "", {6, SplitFigure::points}},
      {threeTargets(), "factories:0", "", {0, SplitFigure::factories}},
      // More than the split as given reaches (4), as much as the best split does.
      {threeTargets(), "total:22", "", {22, SplitFigure::total}},
      {threeTargets(), "total:23", "\"total:23\" is not allowed; " + allowed, {}},
      {threeTargets(), "foo:3", "\"foo:3\" is not allowed; " + allowed, {}},
      {threeTargets(), "points:", "\"points:\" is not allowed; " + allowed, {}},
      {threeTargets(), "points:-1", "\"points:-1\" is not allowed; " + allowed, {}},
      {threeTargets(), "12", "\"12\" is not allowed; " + allowed, {}},
      {threeTargets(), "Mean", "\"Mean\" is not allowed; " + allowed, {}},
      {withoutRepairCost(threeTargets()),
       "total:12",
       "\"total:12\" is not allowed without the factory repair cost included; allowed values: "
       "mean (or no value), or points:K (K from 0 to 6), or factories:K (K from 0 to 4)",
       {}},
      {withoutFactoryDestruction(threeTargets()),
       "factories:1",
       "\"factories:1\" is not allowed; allowed values: mean (or no value), or points:K (K from 0 "
       "to 6), or factories:K (K from 0 to 0), or total:K (K from 0 to 6)",
       {}},
      {withoutForce(threeTargets()),
       "",
       "no force to split: the rows' SF add up to 0; allowed: --sf with more than 0 SF on a row",
       {}},
      {withoutFactories(threeTargets()),
       "total:3",
       "no row to split the force over: none has a factory; allowed: --fac with at least 1 "
       "factory on a row",
       {}},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.value);
    // Starts from an aim that no case expects, so a reader that reports no problem but leaves
    // `aim` unwritten fails the comparison below.
    SplitAim aim{99, SplitFigure::points};
    const Problem problem = readBestSplitAim(c.value, c.setup, aim);
    EXPECT_EQ(problem.value_or(""), c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(aim, c.aim);
      // The aim must read back as the words it came from, so "total:12" gives "total:12". The
      // empty value is the exception: it means the mean and is told as "mean".
      EXPECT_EQ(aimText(aim), c.value.empty() ? "mean" : c.value);
    }
  }
}

// ---- The aim in a link

// A link names the aim as the command line does, read once the setup is whole
// wherever it stands; a bad one is a problem in the command line's words and
// leaves none; the canonical query writes it after the run shown.
TEST(BestSplitLink, TheAimIsReadAsTheCommandLineReadsIt) {
  // The same three rows as the function of this name, which the string hides within this test. The
  // limits in kAllowed therefore hold for these links too.
  const std::string threeTargets =
      "sf=10,10,10,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0";
  // With the parameter given twice the last one decides: a bad value after a good one leaves no
  // aim, while a good one after a bad one stands, with the problem still told. Some cases put the
  // aim before the rows or the repair cost it depends on, to show that order does not matter.
  const struct {
    std::string query;
    std::string aim;      // as "by" tells it; empty: none
    std::string problem;  // the message; empty: none
  } cases[] = {
      {threeTargets + "&best-split=total:12", "total:12", ""},
      {threeTargets + "&best-split", "mean", ""},
      {threeTargets + "&best-split=", "mean", ""},
      {threeTargets + "&best-split=mean", "mean", ""},
      {"best-split=total%3A3&" + threeTargets, "total:3", ""},
      {threeTargets + "&best-split=total:3&best-split=points:9", "",
       "best-split: \"points:9\" is not allowed; " + std::string(kAllowed)},
      {threeTargets + "&best-split=points:9&best-split=total:3", "total:3",
       "best-split: \"points:9\" is not allowed; " + std::string(kAllowed)},
      {"best-split=total:3&repair-cost=off", "",
       "best-split: \"total:3\" is not allowed without the factory repair cost included; "
       "allowed values: mean (or no value), or points:K (K from 0 to 10), or factories:K (K from "
       "0 to 10)"},
      {"sf=0,0,0,0,0,0,0,0,0,0&best-split=mean", "",
       "best-split: no force to split: the rows' SF add up to 0; allowed: --sf with more than 0 "
       "SF on a row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const QuerySettings read = readQuery(Command::bomb, c.query);
    std::string problems;
    // All messages are joined, so an unexpected second problem fails the comparison as surely as a
    // wrong first one.
    for (const QueryProblem& problem : read.problems) problems += problem.message;
    EXPECT_EQ(problems, c.problem);
    EXPECT_EQ(read.bestSplit ? aimText(*read.bestSplit) : "", c.aim);
    const std::string canonical = canonicalQuery(read);
    // The canonical query names an aim exactly when one was read, so a refused value is not
    // carried on into the next link.
    EXPECT_EQ(canonical.find("best-split=") != std::string::npos, !c.aim.empty()) << canonical;
    if (!c.aim.empty()) {
      // These links have neither a run shown nor a pinned setup, so the aim comes last. It is
      // written from what was read, not copied: total%3A3 comes out as total:3.
      EXPECT_TRUE(canonical.ends_with("&best-split=" + c.aim)) << canonical;
    }
  }
  // The command line's own words, after its flag's name.
  const QuerySettings bad = readQuery(Command::bomb, threeTargets + "&best-split=points:-1");
  // The same rows and the same bad aim as the link above, so the two messages may differ only in
  // what the command line puts in front.
  const cli::ParsedCommandLine parsed = cli::parseCommandLine(
      {"bomb", "--sf", "10,10,10,0,0,0,0,0,0,0", "--fac", "2,2,2,0,0,0,0,0,0,0", "--intercepted",
       "0,0,1,0,0,0,0,0,0,0", "--best-split", "points:-1"});
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_EQ("quellstone-sim bomb: --" + bad.problems[0].message, parsed.error);
  // Between the run shown and a setup pinned; the air combat takes no aim.
  EXPECT_EQ(canonicalQuery(readQuery(Command::bomb, "vs.runs=5&best-split=mean&show=3&seed=1"))
                .substr(canonicalQuery(readQuery(Command::bomb, "")).size()),
            "&seed=1&show=3&best-split=mean&vs.runs=5");
  const QuerySettings air = readQuery(Command::air, "best-split=mean");
  // Stops the test here if there is no problem to index, which would otherwise be read out of
  // bounds on the next line.
  ASSERT_EQ(air.problems.size(), 1u);
  EXPECT_TRUE(
      air.problems[0].message.starts_with("unknown parameter \"best-split\"; allowed "
                                          "parameters: cv,"))
      << air.problems[0].message;
  EXPECT_FALSE(air.bestSplit.has_value());
  // An unknown parameter makes the message list the allowed ones, and for a bombardment best-split
  // has its place between by and card.
  EXPECT_NE(
      readQuery(Command::bomb, "x=1").problems[0].message.find(", show, by, best-split, card, vs."),
      std::string::npos);
}

// ---- The answer

TEST(BestSplitAnswer, TheJsonHoldsTheContractsKeys) {
  const ordered_json json = answeredJson(threeTargets(), {12, SplitFigure::total});
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // The order is compared as well as the names. A sorted object would give best, by, force, now,
  // query.
  EXPECT_EQ(keys, (std::vector<std::string>{"force", "by", "now", "best", "query"}));
  EXPECT_EQ(json["force"], 30);
  EXPECT_EQ(json["by"], "total:12");
  // The split as given, and the best: what a script over every split found.
  EXPECT_EQ(json["now"],
            ordered_json::parse(R"({"sf": [10, 10, 10, 0, 0, 0, 0, 0, 0, 0], "spare": 0,
              "mean": {"points": 4.0, "factories": 0.5, "total": 6.0}, "at_least": 0.072})"));
  ASSERT_EQ(json["best"].size(), kBestSplitsListed);
  // Ranked by the chance of the aim and not by the means: this split has fewer points on average
  // than the one given (3.7 against 4.0) but reaches 12 far more often (0.188 against 0.072). The
  // means fit together as points plus 4 for each factory: 3.7 + 4 * 0.8 = 6.9.
  EXPECT_EQ(json["best"][0],
            ordered_json::parse(R"({"sf": [14, 14, 2, 0, 0, 0, 0, 0, 0, 0], "spare": 0,
              "mean": {"points": 3.7, "factories": 0.8, "total": 6.9}, "at_least": 0.188})"));
  // 14 + 14 + 1 places 29 of the 30 SF, which leaves the 1 spare checked next.
  EXPECT_EQ(json["best"][1]["sf"], ordered_json::parse("[14, 14, 1, 0, 0, 0, 0, 0, 0, 0]"));
  EXPECT_EQ(json["best"][1]["spare"], 1);
}

TEST(BestSplitAnswer, WithoutTheRepairCostNoTotalAndByTheMeanNoChance) {
  const ordered_json json = answeredJson(withoutRepairCost(threeTargets()), {});
  EXPECT_EQ(json["by"], "mean");
  // What does not apply stays in the JSON as null instead of being left out, so a reader finds the
  // same keys whatever the aim.
  for (const ordered_json& split : json["best"]) {
    EXPECT_TRUE(split["mean"]["total"].is_null());
    EXPECT_TRUE(split["at_least"].is_null());
  }
  // Ranked by the mean of the points.
  EXPECT_GE(json["best"][0]["mean"]["points"], json["now"]["mean"]["points"]);
  // Compares each split with the one before it. Equal values pass, since the means are printed to
  // one decimal and neighbours can look alike.
  for (std::size_t i = 1; i < json["best"].size(); ++i) {
    EXPECT_GE(json["best"][i - 1]["mean"]["points"], json["best"][i]["mean"]["points"]);
  }
}

TEST(BestSplitAnswer, TheCsvHasTheSplitAsGivenFirstThenTheBestByPlace) {
  const std::string csv = answered(threeTargets(), {12, SplitFigure::total}, OutputFormat::csv);
  EXPECT_TRUE(
      csv.starts_with("split,sf,spare,mean_points,mean_factories,mean_total,at_least\n"
                      "now,\"10,10,10,0,0,0,0,0,0,0\",0,4.0,0.5,6.0,0.072\n"
                      "1,\"14,14,2,0,0,0,0,0,0,0\",0,3.7,0.8,6.9,0.188\n"
                      "2,\"14,14,1,0,0,0,0,0,0,0\",1,"))
      << csv;
  // The last line is place 5, so this also holds the number of splits listed. 19 + 10 leaves 1 SF
  // spare, and the chance is written without trailing zeros.
  EXPECT_TRUE(csv.ends_with("\n5,\"19,10,0,0,0,0,0,0,0,0\",1,3.2,0.8,6.4,0.16\n")) << csv;
  const std::string byMean = answered(withoutRepairCost(threeTargets()), {}, OutputFormat::csv);
  // Without a total and without a chance the last two fields are empty, but their commas remain,
  // so each line keeps the seven columns of the header.
  EXPECT_TRUE(
      byMean.starts_with("split,sf,spare,mean_points,mean_factories,mean_total,at_least\n"
                         "now,\"10,10,10,0,0,0,0,0,0,0\",0,4.0,0.5,,\n"))
      << byMean;
}

// The words a shell makes of a command: no value holds a space or a quote.
std::vector<std::string> shellWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Each line under the heading: its label, and the setup its command reads back as.
std::vector<std::pair<std::string, Setup>> commandsOf(const std::string& people) {
  const std::string heading = "The command that plays each:\n";
  const std::size_t start = people.find(heading);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // has to return its list.
  EXPECT_NE(start, std::string::npos) << people;
  std::istringstream lines(people.substr(start + heading.size()));
  std::vector<std::pair<std::string, Setup>> commands;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t program = line.find("quellstone-sim ");
    // The list ends at the first line that holds no command; whatever the report says after it is
    // not read.
    if (program == std::string::npos) break;
    std::vector<std::string> words = shellWords(line.substr(program));
    // The parser takes the arguments alone, beginning with the command's name, so the program's
    // name is dropped.
    words.erase(words.begin());
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(words);
    EXPECT_EQ(parsed.exitCode, 0) << line << ": " << parsed.error;
    // The label ends at the first two spaces in a row, so "As given", with its single space, stays
    // whole.
    const std::size_t labelEnd = line.find("  ");
    // A command that failed to parse has already been reported above; the empty request keeps the
    // loop going without reading a value that is not there.
    commands.emplace_back(line.substr(0, labelEnd), parsed.request.value_or(Request{}).setup);
  }
  return commands;
}

// Plays the report back: each printed command must parse to the setup asked about with nothing but
// the SF changed. The JSON of the same setup and aim supplies the SF expected, so the two formats
// are held to each other as well.
TEST(BestSplitAnswer, EachLineHasTheCommandThatPlaysItsSplit) {
  report::Setup setup = threeTargets();
  // The seed and the run count are set here so that the commands must carry them; one that dropped
  // either would not play the same series.
  setup.seed = 4711;
  setup.bomb.runs = 100;
  const SplitAim aim{12, SplitFigure::total};
  const std::string people = answered(setup, aim, OutputFormat::people);
  const ordered_json json = answeredJson(setup, aim);
  const auto commands = commandsOf(people);
  ASSERT_EQ(commands.size(), kBestSplitsListed + 1) << people;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // The split as given comes after the listed ones here, whereas the CSV puts it first.
    const bool asGiven = i == kBestSplitsListed;
    const auto& [label, played] = commands[i];
    EXPECT_EQ(label, asGiven ? "As given" : std::to_string(i + 1));
    const ordered_json& split = asGiven ? json["now"] : json["best"][i];
    report::Setup expected = setup;
    for (std::size_t row = 0; row < kTargetRows; ++row) {
      expected.bomb.targets[row].SF = split["sf"][row];
    }
    // Compares the whole bombardment setup, so a command that lost the factories, the
    // interceptions, the run count or a switch fails too.
    EXPECT_EQ(played.bomb, expected.bomb) << label;
    EXPECT_EQ(played.seed, setup.seed) << label;
  }
}

TEST(BestSplitAnswer, ForPeopleTheRankingTheSplitsAndThePlaceOfTheSplitAsGiven) {
  const std::string people =
      answered(threeTargets(), {12, SplitFigure::total}, OutputFormat::people);
  EXPECT_TRUE(people.starts_with("Strategic bombardment: the best splits of the force\n"))
      << people;
  EXPECT_NE(people.find("\nRanked by the exact chance P(total >= 12) of a run, equal chances by "
                        "the exact mean of a run's total.\n"
                        "30 SF over the rows with factories, at most 25 a row; each row holds its "
                        "column's fewest SF, the rest is spare.\n"
                        "Place     SF of rows 1 to 10      Spare  Points  Factories  Total  "
                        "P(total >= 12)\n"
                        "1         14,14,2,0,0,0,0,0,0,0       0     3.7        0.8    6.9        "
                        "18.800 %\n"),
            std::string::npos)
      << people;
  // The chances are those of the JSON as percentages: 0.072 is 7.200 %. That lies below the 0.16
  // of place 5, so the split as given is not among those listed.
  EXPECT_NE(people.find("\nAs given  10,10,10,0,0,0,0,0,0,0      0     4.0        0.5    6.0     "
                        "    7.200 %\nThe split as given is not among them.\n"),
            std::string::npos)
      << people;

  // Rows 1 to 3 alike: the split as given, 2/14/14, stands for its family at
  // its place, in its own order.
  report::Setup alike = threeTargets();
  // Clears the rows again, since the third was intercepted and so not like the other two.
  alike.bomb.targets = {};
  alike.bomb.targets[0] = {.SF = 2, .Intercepted = 0, .Fac = 2};
  alike.bomb.targets[1] = {.SF = 14, .Intercepted = 0, .Fac = 2};
  alike.bomb.targets[2] = {.SF = 14, .Intercepted = 0, .Fac = 2};
  const std::string first = answered(alike, {}, OutputFormat::people);
  // 14,14,2 would be the same split with its rows swapped. The line must show the order given, so
  // that a reader finds their own split at the place named below.
  EXPECT_NE(first.find("\n1         2,14,14,0,0,0,0,0,0,0"), std::string::npos) << first;
  EXPECT_NE(first.find("\nThe split as given is at place 1.\n"), std::string::npos) << first;
}

}  // namespace
}  // namespace quellstone::report
