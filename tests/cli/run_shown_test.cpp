// quellstone-sim --show in-process: the series as without it, then its run;
// the JSON shape that other tools read; the run played alone from its seed;
// and a run that no run of the series was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "run_simulator.h"

namespace quellstone::cli {
namespace {

using Args = std::vector<std::string>;
using nlohmann::ordered_json;

using Outcome = testing::SimulatorOutcome;
using testing::simulate;

ordered_json simulateJson(const Args& args) { return testing::simulateWithJson(args); }

std::vector<std::string> keysOf(const ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

Args with(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Two fighters, so that bounce rounds come up; at night, so that rolls shift.
const Args kAir{"air", "--seed", "4711", "--runs", "300", "--active", "fighter", "--night", "on"};
const Args kBomb{"bomb", "--seed", "4711", "--runs", "300", "--fac", "2,2,2,2,2,2,2,2,2,2"};

void expectRoundShape(const ordered_json& round) {
  ASSERT_EQ(keysOf(round), (std::vector<std::string>{"rolls"}));
  for (const ordered_json& roll : round["rolls"]) {
    EXPECT_EQ(keysOf(roll), (std::vector<std::string>{"fires", "at", "dice", "column", "code",
                                                      "shifted", "counts", "bounce"}));
    EXPECT_NE(roll["fires"], roll["at"]);
    ASSERT_EQ(roll["dice"].size(), 2u);
    for (const int die : roll["dice"]) EXPECT_TRUE(die >= 1 && die <= 10);
    EXPECT_TRUE(roll["column"] >= -10 && roll["column"] <= 10);
    EXPECT_TRUE(roll["shifted"].is_string()) << "every fire at night without a nightfighter";
    if (!roll["bounce"].is_null()) expectRoundShape(roll["bounce"]);
  }
}

TEST(ShownRun, TheAirRunsJsonHasItsShape) {
  bool sawBounce = false;
  for (const std::string run : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "DX1", "ac"}) {
    SCOPED_TRACE(run);
    const ordered_json shown = simulateJson(with(kAir, {"--show", run}))["run"];
    ASSERT_EQ(keysOf(shown),
              (std::vector<std::string>{"number", "seed", "rounds", "cleared", "outcome"}));
    EXPECT_EQ(keysOf(shown["outcome"]), (std::vector<std::string>{"active", "inactive"}));
    for (const ordered_json& round : shown["rounds"]) {
      expectRoundShape(round);
      for (const ordered_json& roll : round["rolls"]) sawBounce |= !roll["bounce"].is_null();
    }
  }
  EXPECT_TRUE(sawBounce) << "the runs looked at should hold a bounce round";
}

TEST(ShownRun, TheBombardmentRunsJsonHasItsShape) {
  const ordered_json shown = simulateJson(with(kBomb, {"--show", "total:12"}))["run"];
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
  EXPECT_EQ(shown["total"], points + 4 * factories);
  EXPECT_GE(shown["total"].get<int>(), 12);

  const ordered_json uncounted = simulateJson(
      with(kBomb, {"--show", "9", "--factory-destruction", "off", "--repair-cost", "off"}))["run"];
  EXPECT_EQ(uncounted["factories"], 0);
  EXPECT_TRUE(uncounted["total"].is_null());
}

TEST(ShownRun, TheSeriesIsPrintedAsWithoutItThenTheRun) {
  for (const Args& setup : {kAir, kBomb}) {
    for (const char* format : {"", "--exact"}) {
      SCOPED_TRACE(::testing::PrintToString(setup) + format);
      Args plain = setup;
      if (*format) plain.push_back(format);
      const Outcome without = simulate(plain);
      const Outcome shown = simulate(with(plain, {"--show", "3"}));
      ASSERT_EQ(shown.exitCode, 0) << shown.err;
      EXPECT_TRUE(shown.out.starts_with(without.out + "\nRun 3, from seed ")) << shown.out;
      EXPECT_NE(shown.out.find("\nThis run alone: quellstone-sim "), std::string::npos);
    }
    ordered_json withRun = simulateJson(with(setup, {"--show", "3"}));
    withRun.erase("run");
    EXPECT_EQ(withRun, simulateJson(setup));
  }
}

TEST(ShownRun, ARunPlaysAgainAloneFromItsSeed) {
  for (const Args& setup : {kAir, kBomb}) {
    for (const std::string run : {"1", "57", "300"}) {
      SCOPED_TRACE(::testing::Message() << setup.front() << " run " << run);
      const ordered_json shown = simulateJson(with(setup, {"--show", run}))["run"];
      // The setup's own flags after its seed and runs, then a series of one run.
      Args alone(setup.begin() + 5, setup.end());
      alone.insert(alone.begin(), {setup.front(), "--runs", "1", "--seed",
                                   std::to_string(shown["seed"].get<std::uint32_t>())});
      ordered_json again = simulateJson(with(alone, {"--show", "1"}))["run"];
      EXPECT_EQ(again["number"], 1);
      again["number"] = shown["number"];
      EXPECT_EQ(again, shown);
    }
  }
}

TEST(ShownRun, TwoBombersClearThroughEveryRunFromTheSeriesSeed) {
  const ordered_json shown = simulateJson(
      {"air", "--seed", "9", "--runs", "10", "--inactive", "bomber", "--show", "7"})["run"];
  EXPECT_EQ(shown["seed"], 9);
  EXPECT_TRUE(shown["rounds"].empty());
  EXPECT_EQ(shown["cleared"], (ordered_json{"AC", "DC"}));
  EXPECT_EQ(shown["outcome"], (ordered_json{{"active", "AC"}, {"inactive", "DC"}}));
}

TEST(ShownRun, NoRunOfTheSeriesEndedSo) {
  const Args bombers{"air", "--seed", "9", "--runs", "10", "--inactive", "bomber", "--show", "ax2"};
  const Outcome people = simulate(bombers);
  EXPECT_EQ(people.exitCode, 0);
  EXPECT_TRUE(people.out.ends_with("\nNo run of the series added one to AX2.\n")) << people.out;
  EXPECT_TRUE(simulateJson(bombers)["run"].is_null());

  const Args rare{"bomb", "--seed", "9", "--runs", "10", "--show", "points:9"};
  EXPECT_TRUE(
      simulate(rare).out.ends_with("\nNo run of the series destroyed at least 9 points.\n"));
  EXPECT_TRUE(simulateJson(rare)["run"].is_null());
}

}  // namespace
}  // namespace quellstone::cli
