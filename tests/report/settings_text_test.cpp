// The settings as text: the command line written from a set of options reads
// back, through the command line's own parser, as the same options (the way
// the windows' copies let a series be played again); a link's tool is named in
// the command line's words; and the page's form groups every setting once.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "link.h"
#include "settings_form.h"
#include "settings_text.h"

namespace quellstone::cli {

using namespace report;

namespace {

// The words a shell makes of the text: no value holds a space or a quote.
std::vector<std::string> shellWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  // Extraction splits at any white space and drops it, so a doubled space between words would go
  // unnoticed here; the exact spacing is checked by the literal texts in TheDefaultsWithASeed.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Request readBack(const std::string& text) {
  std::vector<std::string> words = shellWords(text);
  EXPECT_EQ(words.front(), "quellstone-sim");
  words.erase(words.begin());
  const ParsedCommandLine parsed = parseCommandLine(words);
  EXPECT_EQ(parsed.exitCode, 0) << parsed.error;
  return parsed.request.value_or(Request{});
}

Request airOptions() {
  Request options;
  options.setup.air = {.combatValue = -9,
                       .runs = 100,
                       .bounceAllowed = 0,
                       .nightMission = 1,
                       .hexControl = kSeaArea,
                       .activeBomber = 0,
                       .inactiveBomber = 1,
                       .activeNightfighter = 1,
                       .inactiveNightfighter = 0};
  options.setup.seed = 4294967295u;
  return options;
}

Request bombOptions() {
  Request options;
  options.setup.command = Command::bomb;
  options.setup.bomb.runs = 1;
  options.setup.bomb.targets[0] = {.SF = 25, .Intercepted = 1, .Fac = 5};
  options.setup.bomb.targets[9] = {.SF = 0, .Intercepted = 1, .Fac = 0};
  options.setup.bomb.allowFactoryDestruction = false;
  options.setup.bomb.includeRepairCost = false;
  options.setup.seed = 0;
  return options;
}

}  // namespace

TEST(CommandText, TheDefaultsWithASeed) {
  Request air;
  air.setup.seed = 4711;
  EXPECT_EQ(commandLineText(air),
            "quellstone-sim air --cv -1 --runs 10000 --bounce on --night off --hex inactive "
            "--active bomber --inactive fighter --active-nf off --inactive-nf off --seed 4711");
  Request bomb;
  bomb.setup.command = Command::bomb;
  EXPECT_EQ(commandLineText(bomb),
            "quellstone-sim bomb --runs 10000 --sf 1,2,4,7,10,14,19,25,25,0 "
            "--fac 1,1,1,1,1,1,1,1,1,1 --intercepted 0,0,0,0,0,0,0,0,0,0 "
            "--factory-destruction on --repair-cost on");
}

TEST(CommandText, ReadsBackAsTheSameOptions) {
  Request sweep = airOptions();
  sweep.sweepCombatValue = true;
  Request unseeded = bombOptions();
  unseeded.setup.seed.reset();
  for (const Request& options : {airOptions(), sweep, bombOptions(), unseeded}) {
    const std::string text = commandLineText(options);
    const Request back = readBack(text);
    EXPECT_EQ(back.setup.command, options.setup.command) << text;
    AirCombatSettings air = options.setup.air;
    if (options.sweepCombatValue)
      air.combatValue = back.setup.air.combatValue;  // the sweep plays every CV
    EXPECT_EQ(back.setup.air, air) << text;
    EXPECT_EQ(back.setup.bomb, options.setup.bomb) << text;
    EXPECT_EQ(back.setup.seed, options.setup.seed) << text;
    EXPECT_EQ(back.sweepCombatValue, options.sweepCombatValue) << text;
  }
}

TEST(LinkTool, NoToolIsTheFirstCommandAndANamedOneIsRead) {
  const QuerySettings none = readLink("", "cv=3");
  EXPECT_EQ(none.setup.command, Command::air);
  EXPECT_EQ(none.setup.air.combatValue, 3);
  const QuerySettings bomb = readLink("b%6Fmb", "runs=10");
  EXPECT_EQ(bomb.setup.command, Command::bomb);
  EXPECT_EQ(bomb.setup.bomb.runs, 10);
  EXPECT_TRUE(none.problems.empty() && bomb.problems.empty());
}

// The page shows an unknown tool as quellstone-sim names an unknown command,
// after its program prefix; the query is left unread, at the first tool's defaults.
TEST(LinkTool, AnUnknownToolHasTheCommandLinesMessage) {
  const std::vector<std::string> tools{"sea", std::string(50, 'x'), "a\x01\"b\\c",
                                       "s\xc3\xa9"
                                       "a"};
  for (const std::string& tool : tools) {
    const QuerySettings read = readLink(tool, "cv=3&seed=5");
    ASSERT_EQ(read.problems.size(), 1u) << tool;
    EXPECT_EQ(read.problems[0].parameter, "tool");
    EXPECT_EQ(read.problems[0].value, tool);
    EXPECT_EQ("quellstone-sim: " + read.problems[0].message, parseCommandLine({tool}).error);
    EXPECT_EQ(read.setup.command, Command::air);
    EXPECT_EQ(read.setup.air, kAirCombatDefaults);
    EXPECT_FALSE(read.setup.seed.has_value());
  }
  EXPECT_EQ(readLink("s%C3%A9a", "").problems[0].value,
            "s\xc3\xa9"
            "a");
}

// A parameter given more than once has every value read, as the command line
// reads every value of a flag given more than once: the last one counts, and a
// bad one is named wherever it stands, and leaves the default.
TEST(LinkQuery, EveryValueOfARepeatedParameterIsReadAndTheLastCounts) {
  const struct {
    const char* query;
    std::vector<std::string> problems;  // each problem's parameter
    std::int32_t combatValue;
    std::optional<std::uint32_t> seed;
    std::optional<std::int32_t> shown;  // the run number shown
  } cases[] = {
      {"seed=1&show=0&show=5", {"show"}, -1, 1, 5},
      {"seed=1&show=5&show=0", {"show"}, -1, 1, std::nullopt},
      {"seed=1&show=3&show", {"show"}, -1, 1, std::nullopt},
      {"seed=1&show=5&show=7", {}, -1, 1, 7},
      {"cv=99&cv=0", {"cv"}, 0, std::nullopt, std::nullopt},
      {"cv=0&cv=99", {"cv"}, -1, std::nullopt, std::nullopt},
      {"cv=1&cv=2&cv=3", {}, 3, std::nullopt, std::nullopt},
      {"cv=9&cv=10&cv=2", {"cv", "cv"}, 2, std::nullopt, std::nullopt},
      {"seed=x&seed=3", {"seed"}, -1, 3, std::nullopt},
      {"seed=3&seed=x", {"seed"}, -1, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const QuerySettings read = readQuery(Command::air, c.query);
    std::vector<std::string> problems;
    for (const QueryProblem& problem : read.problems) problems.push_back(problem.parameter);
    EXPECT_EQ(problems, c.problems);
    EXPECT_EQ(read.setup.air.combatValue, c.combatValue);
    EXPECT_EQ(read.setup.seed, c.seed);
    EXPECT_EQ(read.show ? std::optional(read.show->number) : std::nullopt, c.shown);
  }
  // Setup A's settings, each read in turn: one bad value and A is not pinned.
  const QuerySettings pinned = readQuery(Command::air, "vs.cv=99&vs.cv=0");
  ASSERT_EQ(pinned.problems.size(), 1u);
  EXPECT_EQ(pinned.problems[0].parameter, "vs.cv");
  EXPECT_FALSE(pinned.pinned.has_value());
}

// The odds card on display takes a switch's words: "on" shows it, "off" does
// not, and anything else is named with the words it takes and leaves it off.
// The link writes it after the run shown and before a pinned setup.
TEST(LinkQuery, TheCardIsOnOrOffAndWrittenBeforeThePinnedSetup) {
  const struct {
    const char* query;
    bool card;
    const char* problem;  // "" for none
  } cases[] = {
      {"card=on", true, ""},
      {"card=off", false, ""},
      {"card=on&card=off", false, ""},
      {"card=off&card=on", true, ""},
      {"card=yes", false, "card: \"yes\" is not allowed; allowed values: on, off"},
      {"card=on&card=x", false, "card: \"x\" is not allowed; allowed values: on, off"},
      {"card", false, "card: value missing; allowed values: on, off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const QuerySettings read = readQuery(Command::bomb, c.query);
    EXPECT_EQ(read.card, c.card);
    if (*c.problem == '\0') {
      EXPECT_TRUE(read.problems.empty());
      continue;
    }
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].parameter, "card");
    EXPECT_EQ(read.problems[0].message, c.problem);
  }
  const std::string query =
      canonicalQuery(readQuery(Command::air, "vs.cv=3&card=on&show=2&seed=4&cv=1"));
  EXPECT_TRUE(query.ends_with("&seed=4&show=2&card=on&vs.cv=3")) << query;
  EXPECT_EQ(canonicalQuery(readQuery(Command::air, "card=off")).find("card"), std::string::npos);
}

// However many problems a link has, its alert stays short: the first few
// messages, and how many more there are.
TEST(LinkQuery, AnAlertListsTheFirstProblemsAndHowManyMore) {
  const auto badLink = [](int problems) {
    std::string query = "seed=1";
    for (int i = 0; i < problems; ++i) query += "&cv=" + std::to_string(100 + i);
    return query;
  };
  const std::string first =
      R"(cv: "100" is not allowed; allowed values: whole numbers from -9 to 8)";
  const std::string fourth =
      R"(cv: "103" is not allowed; allowed values: whole numbers from -9 to 8)";
  const std::string fifth =
      R"(cv: "104" is not allowed; allowed values: whole numbers from -9 to 8)";
  const struct {
    int problems;
    std::size_t lines;
    std::string last;
  } cases[] = {
      {0, 0, ""},
      {1, 1, first},
      {5, 5, fifth},
      {6, 5, "and 2 more problems"},
      {10'000, 5, "and 9996 more problems"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problems);
    const QuerySettings read = readQuery(Command::air, badLink(c.problems));
    ASSERT_EQ(read.problems.size(), static_cast<std::size_t>(c.problems));
    const std::vector<std::string> lines = alertLines(read.problems);
    ASSERT_EQ(lines.size(), c.lines);
    if (lines.empty()) continue;
    EXPECT_EQ(lines.front(), first);
    EXPECT_EQ(lines.back(), c.last);
    if (c.lines == 5) {
      EXPECT_EQ(lines[3], fourth);
    }
  }
}

// Keeps the order of the list, so comparing the result also checks the order in which the form
// gives its entries.
std::vector<std::string> namesIn(const Json& list) {
  std::vector<std::string> names;
  for (const Json& name : list) names.push_back(name.get<std::string>());
  return names;
}

TEST(SettingsForm, TheAirCombatSettingsInTheWindowsGroups) {
  const Json form = settingsForm(Command::air);
  std::vector<std::vector<std::string>> groups;
  std::vector<std::string> legends;
  for (const Json& group : form["groups"]) {
    groups.push_back(namesIn(group["settings"]));
    legends.push_back(group["legend"]);
    EXPECT_EQ(group["seed"], group["name"] == "series") << group["name"];
    EXPECT_TRUE(group["rows"].is_null());
  }
  const std::vector<std::vector<std::string>> expected{{"cv", "bounce", "night", "hex"},
                                                       {"active", "active-nf"},
                                                       {"inactive", "inactive-nf"},
                                                       {"runs"}};
  EXPECT_EQ(groups, expected);
  EXPECT_EQ(legends, (std::vector<std::string>{"Situation", "Active side's aircraft",
                                               "Inactive side's aircraft", "Series"}));
  for (const Json& setting : form["settings"]) {
    EXPECT_FALSE(setting["group"].is_null()) << setting["name"];
    if (setting["kind"] == "switch") {
      EXPECT_EQ(namesIn(setting["choices"]), namesIn(Json{"off", "on"}));
    }
    if (setting["name"] == "cv") {
      EXPECT_EQ(setting["hint"], "Allowed: whole numbers from -9 to 8.");
    }
  }
}

TEST(SettingsForm, TheBombardmentsTargetRowsAsTheWindowsColumns) {
  const Json form = settingsForm(Command::bomb);
  ASSERT_EQ(form["groups"].size(), 1u);
  const Json& rows = form["groups"][0]["rows"];
  EXPECT_EQ(rows["count"], kTargetRows);
  EXPECT_EQ(rows["title"], "Row");
  std::vector<std::string> columns;
  for (const Json& column : rows["columns"]) columns.push_back(column["name"]);
  EXPECT_EQ(columns, (std::vector<std::string>{"sf", "intercepted", "fac"}));
  std::set<std::string> listed;
  for (const Json& setting : form["settings"]) {
    // Only settings with a group count, and they must be exactly the three columns of the rows.
    // Being a set, listed ignores order and would not show a name that came twice.
    if (!setting["group"].is_null()) listed.insert(setting["name"]);
    if (setting["name"] == "intercepted") {
      EXPECT_EQ(setting["kind"], "switches");
      EXPECT_EQ(namesIn(setting["choices"]), namesIn(Json{"0", "1"}));
    }
  }
  EXPECT_EQ(listed, std::set<std::string>(columns.begin(), columns.end()));
}

}  // namespace quellstone::cli
