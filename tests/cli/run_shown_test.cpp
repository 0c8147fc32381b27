// quellstone-sim --show in-process: the series as without it, then its run;
// the JSON shape that other tools read; the run played alone from its seed;
// and a run that no run of the series was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "run_simulator.h"

namespace quellstone::cli {
namespace {

using Args = std::vector<std::string>;
using nlohmann::ordered_json;

using Outcome = testing::SimulatorOutcome;
using testing::simulate;
using testing::withArgs;

// The ordered type keeps the keys as the program wrote them, which the shape tests below rely on.
ordered_json simulateJson(const Args& args) { return testing::simulateWithJson(args); }

// Lists the keys in the order they stand in the object, so comparing the result checks their order
// as well as their names.
std::vector<std::string> keysOf(const ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Two fighters, so that bounce rounds come up; at night, so that rolls shift.
const Args kAir{"air", "--seed", "4711", "--runs", "300", "--active", "fighter", "--night", "on"};
// Like kAir, it must start with exactly the command, the seed and the runs, five arguments in all:
// the test that plays a run alone cuts off the first five and keeps the rest.
const Args kBomb{"bomb", "--seed", "4711", "--runs", "300", "--fac", "2,2,2,2,2,2,2,2,2,2"};

// Checks a round and, by recursion, each bounce round below it. It fits only setups at night
// without nightfighters, since it wants a shifted code on every roll.
void expectRoundShape(const ordered_json& round) {
  // A failed ASSERT leaves only this call; the caller goes on with its next round.
  ASSERT_EQ(keysOf(round), (std::vector<std::string>{"rolls"}));
  for (const ordered_json& roll : round["rolls"]) {
    EXPECT_EQ(keysOf(roll), (std::vector<std::string>{"fires", "at", "dice", "column", "code",
                                                      "shifted", "counts", "bounce"}));
    // One aircraft fires at the other, so the two sides can never be the same.
    EXPECT_NE(roll["fires"], roll["at"]);
    ASSERT_EQ(roll["dice"].size(), 2u);
    for (const int die : roll["dice"]) EXPECT_TRUE(die >= 1 && die <= 10);
    // Combat values run from -9 to 8, so the active side's column is -9 to 8 and the inactive
    // side's -8 to 9. A bounce round moves a column by one, which gives -10 to 10.
    EXPECT_TRUE(roll["column"] >= -10 && roll["column"] <= 10);
    EXPECT_TRUE(roll["shifted"].is_string()) << "every fire at night without a nightfighter";
    // Null ends the recursion: this roll started no bounce round.
    if (!roll["bounce"].is_null()) expectRoundShape(roll["bounce"]);
  }
}

TEST(ShownRun, TheAirRunsJsonHasItsShape) {
  // Without a bounce round in the runs looked at, the recursive check would pass without having
  // checked anything.
  bool sawBounce = false;
  // Ten runs are chosen by number and two by outcome. The lower-case ac shows that the case of an
  // outcome does not matter.
  for (const std::string run : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "DX1", "ac"}) {
    SCOPED_TRACE(run);
    const ordered_json shown = simulateJson(withArgs(kAir, {"--show", run}))["run"];
    ASSERT_EQ(keysOf(shown),
              (std::vector<std::string>{"number", "seed", "rounds", "cleared", "outcome"}));
    EXPECT_EQ(keysOf(shown["outcome"]), (std::vector<std::string>{"active", "inactive"}));
    for (const ordered_json& round : shown["rounds"]) {
      expectRoundShape(round);
      // Looking at the outer rolls is enough, because a bounce round always hangs on one of them.
      for (const ordered_json& roll : round["rolls"]) sawBounce |= !roll["bounce"].is_null();
    }
  }
  EXPECT_TRUE(sawBounce) << "the runs looked at should hold a bounce round";
}

// Adds up the rows itself and compares the sums with the run's own figures.
TEST(ShownRun, TheBombardmentRunsJsonHasItsShape) {
  // Asks for a run with a total of at least 12, so the series must hold one: otherwise the run
  // would be null and the check of its keys would fail.
  const ordered_json shown = simulateJson(withArgs(kBomb, {"--show", "total:12"}))["run"];
  ASSERT_EQ(keysOf(shown),
            (std::vector<std::string>{"number", "seed", "rows", "points", "factories", "total"}));
  ASSERT_EQ(shown["rows"].size(), 10u);
  int points = 0, factories = 0;
  for (const ordered_json& row : shown["rows"]) {
    EXPECT_EQ(keysOf(row),
              (std::vector<std::string>{"row", "die", "modified", "points", "factories"}));
    points += row["points"].get<int>();
    factories += row["factories"].get<int>();
  }
  EXPECT_EQ(shown["points"], points);
  EXPECT_EQ(shown["factories"], factories);
  // A factory weighs as much as four points: 4 points and 2 factories make 4 + 8 = 12.
  EXPECT_EQ(shown["total"], points + 4 * factories);
  EXPECT_GE(shown["total"].get<int>(), 12);

  // With both settings off, the factories are still given, as 0, while the total is null and not a
  // number.
  const ordered_json uncounted = simulateJson(withArgs(
      kBomb, {"--show", "9", "--factory-destruction", "off", "--repair-cost", "off"}))["run"];
  EXPECT_EQ(uncounted["factories"], 0);
  EXPECT_TRUE(uncounted["total"].is_null());
}

// Compares each series with and without --show, as text and as JSON, to prove that the flag only
// adds to the output.
TEST(ShownRun, TheSeriesIsPrintedAsWithoutItThenTheRun) {
  for (const Args& setup : {kAir, kBomb}) {
    for (const char* format : {"", "--exact"}) {
      SCOPED_TRACE(::testing::PrintToString(setup) + format);
      Args plain = setup;
      // The empty format stands for no extra flag; passing it on would hand the program an empty
      // argument.
      if (*format) plain.push_back(format);
      const Outcome without = simulate(plain);
      const Outcome shown = simulate(withArgs(plain, {"--show", "3"}));
      ASSERT_EQ(shown.exitCode, 0) << shown.err;
      // The series' text must come first unchanged, then a blank line, then the run's account.
      EXPECT_TRUE(shown.out.starts_with(without.out + "\nRun 3, from seed ")) << shown.out;
      EXPECT_NE(shown.out.find("\nThis run alone: quellstone-sim "), std::string::npos);
    }
    // Once the run is taken out, the JSON must equal that of the plain series, so --show may
    // change no other figure.
    ordered_json withRun = simulateJson(withArgs(setup, {"--show", "3"}));
    withRun.erase("run");
    EXPECT_EQ(withRun, simulateJson(setup));
  }
}

// Takes the seed that the JSON gives for a run and plays it as the only run of a new series, which
// must repeat it roll by roll.
TEST(ShownRun, ARunPlaysAgainAloneFromItsSeed) {
  for (const Args& setup : {kAir, kBomb}) {
    // The first run, one in the middle and the last of the 300.
    for (const std::string run : {"1", "57", "300"}) {
      SCOPED_TRACE(::testing::Message() << setup.front() << " run " << run);
      const ordered_json shown = simulateJson(withArgs(setup, {"--show", run}))["run"];
      // The setup's own flags after its seed and runs, then a series of one run.
      Args alone(setup.begin() + 5, setup.end());
      // For kBomb and a seed S this gives bomb --runs 1 --seed S --fac 2,2,2,2,2,2,2,2,2,2.
      alone.insert(alone.begin(), {setup.front(), "--runs", "1", "--seed",
                                   std::to_string(shown["seed"].get<std::uint32_t>())});
      ordered_json again = simulateJson(withArgs(alone, {"--show", "1"}))["run"];
      EXPECT_EQ(again["number"], 1);
      // The number is the one field that may differ, as run 57 is run 1 when alone. Setting it
      // back lets the whole objects be compared.
      again["number"] = shown["number"];
      EXPECT_EQ(again, shown);
    }
  }
}

// Without dice to roll, the seed does not move from run to run, so run 7 still starts from the
// series' seed 9.
TEST(ShownRun, TwoBombersClearThroughEveryRunFromTheSeriesSeed) {
  const ordered_json shown = simulateJson(
      {"air", "--seed", "9", "--runs", "10", "--inactive", "bomber", "--show", "7"})["run"];
  EXPECT_EQ(shown["seed"], 9);
  EXPECT_TRUE(shown["rounds"].empty());
  // Two plain strings in braces make a JSON array, while the pairs on the next line make an
  // object.
  EXPECT_EQ(shown["cleared"], (ordered_json{"AC", "DC"}));
  EXPECT_EQ(shown["outcome"], (ordered_json{{"active", "AC"}, {"inactive", "DC"}}));
}

// An outcome that the exact odds rule out is said to be impossible; one that
// the series only missed, to be missing from these runs. Either way the run is
// null and the exit code 0.
TEST(ShownRun, NoRunOfTheSeriesEndedSo) {
  // said is the whole last paragraph for people. The wording also depends on the length of the
  // series: "none of these 4 runs" against "the one run".
  const struct {
    Args args;
    const char* said;
  } cases[] = {
      {{"air", "--seed", "9", "--runs", "10", "--inactive", "bomber", "--show", "ax2"},
       "Active side's aircraft, destroyed - pilot killed (AX2): this outcome cannot happen with "
       "these settings."},
      {{"air", "--seed", "5", "--runs", "100", "--cv", "-9", "--active", "fighter", "--bounce",
        "off", "--show", "DX2"},
       "Inactive side's aircraft, destroyed - pilot killed (DX2): this outcome cannot happen with "
       "these settings."},
      {{"air", "--seed", "1", "--runs", "4", "--show", "DX2"},
       "Inactive side's aircraft, destroyed - pilot killed (DX2): none of these 4 runs ended so."},
      {{"air", "--seed", "1", "--runs", "1", "--show", "dx2"},
       "Inactive side's aircraft, destroyed - pilot killed (DX2): the one run did not end so."},
      {{"bomb", "--seed", "9", "--runs", "10", "--show", "points:9"},
       "At least 9 points: none of these 10 runs destroyed so much."},
      {{"bomb", "--seed", "1", "--runs", "1", "--show", "total:30"},
       "A total of at least 30: the one run did not destroy so much."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome people = simulate(c.args);
    EXPECT_EQ(people.exitCode, 0) << people.err;
    // The blank line before and the end right after make sure that the message stands alone and
    // that no account of a run follows it.
    EXPECT_TRUE(people.out.ends_with("\n\n" + std::string(c.said) + "\n")) << people.out;
    EXPECT_TRUE(simulateJson(c.args)["run"].is_null());
  }
}

// The lines of the account that tell a roll, in the order printed: a roll,
// then the rolls of the bounce round it started.
std::vector<std::string> rollLines(const std::string& printed) {
  // Goes by the words " fires at ", so headings and the key are left out and the printed order is
  // kept.
  std::vector<std::string> lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (line.find(" fires at ") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The rolls of the run's JSON in the same order.
void collectRolls(const ordered_json& rounds, std::vector<ordered_json>& rolls) {
  // Walks depth first: a roll is stored before the rolls of its bounce round, which come before
  // the next roll of the outer round. Only so does index r mean the same roll here and in
  // rollLines.
  for (const ordered_json& round : rounds) {
    for (const ordered_json& roll : round["rolls"]) {
      rolls.push_back(roll);
      // The bounce is a single round but the function takes a list of rounds, so it is wrapped in
      // an array of one.
      if (!roll["bounce"].is_null()) collectRolls(ordered_json::array({roll["bounce"]}), rolls);
    }
  }
}

// Gives "+3" for 3, "0" for 0 and "-4" for -4, the way the account writes columns.
std::string signedNumber(int value) {
  std::string text = value > 0 ? "+" : "";
  return text.append(std::to_string(value));
}

// The column that the combat value gives the firer: active minus inactive for
// the active aircraft's fire, the other way round for the inactive one's.
int ownColumn(const ordered_json& roll, int cv) { return roll["fires"] == "active" ? cv : -cv; }

// Each roll's line says why its column is not the combat value's own (a bounce
// round moved it) and why its code was shifted (the night, for an aircraft that
// is no nightfighter); the key names every code that the rolls gave, and no other.
TEST(ShownRun, EachRollSaysWhyItsColumnAndCodeAreWhatTheyAre) {
  // cv must repeat what each setup plays with; kAir names none, so its -1 is the program's
  // default. In the last setup the inactive aircraft is a nightfighter, so only the active one's
  // codes shift.
  const struct {
    Args setup;
    int cv;
  } setups[] = {
      {kAir, -1},
      {{"air", "--seed", "99", "--runs", "50", "--active", "fighter", "--cv", "3"}, 3},
      {{"air", "--seed", "7", "--runs", "50", "--cv", "-4", "--night", "on", "--inactive-nf", "on"},
       -4},
  };
  const std::vector<std::string> codes{"ax1", "ax2", "dx1", "dx2", "aa", "da", "-", "ac", "dc"};
  // Set when a moved column or a shifted code turns up, so that the test cannot pass on runs that
  // hold neither.
  bool sawMove = false, sawShift = false;
  for (const auto& [setup, cv] : setups) {
    // Each series has at least 50 runs, so runs 1 to 30 all exist.
    for (int run = 1; run <= 30; ++run) {
      SCOPED_TRACE(::testing::PrintToString(setup) + " run " + std::to_string(run));
      const Args args = withArgs(setup, {"--show", std::to_string(run)});
      std::vector<ordered_json> rolls;
      collectRolls(simulateJson(args)["run"]["rounds"], rolls);
      const std::string printed = simulate(args).out;
      const std::vector<std::string> lines = rollLines(printed);
      // Has to stop the test on a difference, because the loop below uses one index for both
      // lists.
      ASSERT_EQ(lines.size(), rolls.size());
      // Collects the codes as rolled and as shifted, since the key has to explain both.
      std::vector<std::string> given;
      for (std::size_t r = 0; r < rolls.size(); ++r) {
        const ordered_json& roll = rolls[r];
        const int column = roll["column"];
        const int own = ownColumn(roll, cv);
        std::string columnWords = " in column " + signedNumber(column);
        // With cv 3 the inactive aircraft's own column is -3. If a bounce round moves it to -2,
        // the line must read "in column -2 (-3 + 1 for the bounce round)".
        if (column != own) {
          columnWords += " (" + signedNumber(own) + (column > own ? " + 1" : " - 1") +
                         " for the bounce round)";
          sawMove = true;
        }
        EXPECT_NE(lines[r].find(columnWords + " gives \"" + roll["code"].get<std::string>() + "\""),
                  std::string::npos)
            << lines[r];
        given.push_back(roll["code"]);
        // A roll that was not shifted must not mention a shift at all; the checks after this block
        // are for shifted rolls only.
        if (roll["shifted"].is_null()) {
          EXPECT_EQ(lines[r].find("shifted"), std::string::npos) << lines[r];
          continue;
        }
        sawShift = true;
        given.push_back(roll["shifted"]);
        EXPECT_NE(lines[r].find(", shifted at night to \"" + roll["shifted"].get<std::string>() +
                                "\" (the " + roll["fires"].get<std::string>() +
                                " aircraft is no nightfighter): "),
                  std::string::npos)
            << lines[r];
      }
      // Cuts off the account above the key, where the same codes appear in the rolls' lines.
      const std::string key = printed.substr(printed.find("\nKey\n"));
      for (const std::string& code : codes) {
        const bool rolled = std::find(given.begin(), given.end(), code) != given.end();
        // Works both ways: a code that was rolled must be in the key, and one that was not must be
        // missing. The quotes round the code keep "-" from matching any other dash.
        EXPECT_EQ(key.find("\n  \"" + code + "\": ") != std::string::npos, rolled) << code << key;
      }
      // The key explains the night shift exactly when some roll of this run was shifted.
      EXPECT_EQ(key.find("\n  Night shift: ") != std::string::npos,
                printed.find(", shifted at night to ") != std::string::npos);
    }
  }
  EXPECT_TRUE(sawMove) << "the runs looked at should hold a roll moved by a bounce round";
  EXPECT_TRUE(sawShift);
}

// A bombardment run tells the rows without strategic factors in one line, and
// where a row's factories cut what the table gave, says so plainly.
TEST(ShownRun, TheBombardmentRowsSayWhatTheTableGaveAndWhatCounted) {
  // In the first case row 3 adds 1 to its die, 3 + 1 = 4, while row 2 is intercepted and keeps its
  // 9. Row 8 gets 3 points from the table but has 2 factories, so 2 points count. Rows without
  // strategic factors still show a die: row 10 has a 1 in both cases with seed 1, whether or not
  // its neighbours could lose anything.
  const struct {
    Args args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"bomb", "--seed", "1", "--runs", "3", "--show", "1", "--sf", "0,2,4,0,10,14,19,25,25,0",
        "--fac", "0,1,2,1,1,1,1,2,1,1", "--intercepted", "0,1,0,0,0,0,0,0,0,0"},
       {"Row 2 (2 SF, 1 factory, intercepted): die 9, no +1, column 2-3 gives 1 point, 0 "
        "factories",
        "Row 3 (4 SF, 2 factories): die 3 + 1 = 4, column 4-6 gives 0 points, 0 factories",
        "Row 8 (25 SF, 2 factories): die 4 + 1 = 5, column 25+ gives 3 points, 0 factories; with 2 "
        "factories the row loses at most 2 of each: 2 points, 0 factories",
        "Rows 1, 4 and 10 (no strategic factors): dice 1, 3 and 1, nothing destroyed"}},
      {{"bomb", "--seed", "1", "--runs", "1", "--show", "1", "--fac", "0,0,0,0,0,0,0,0,0,0"},
       {"Row 5 (10 SF, 0 factories): die 7 + 1 = 8, column 10-13 gives 3 points, 0 factories; "
        "with no factories the row loses nothing: 0 points, 0 factories",
        "Row 10 (no strategic factors): die 1, nothing destroyed"}},
      {{"bomb", "--seed", "4", "--runs", "1", "--show", "1", "--sf", "0,0,0,0,0,0,0,0,0,0"},
       {"Rows 1, 2, 3, 4, 5, 6, 7, 8, 9 and 10 (no strategic factors): dice 2, 4, 3, 5, 9, 3, 7, "
        "1, 6 and 1, nothing destroyed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const std::string printed = simulate(c.args).out;
    for (const std::string& line : c.lines) {
      // The newlines on both sides make it match a whole line, so extra words at either end of a
      // row's line would fail.
      EXPECT_NE(printed.find("\n" + line + "\n"), std::string::npos) << line << "\n" << printed;
    }
    // Keeps a wording with " takes " out of the whole output, wherever it might stand.
    EXPECT_EQ(printed.find(" takes "), std::string::npos) << printed;
  }
}

}  // namespace
}  // namespace quellstone::cli
