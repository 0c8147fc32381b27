// quellstone-sim bomb --distribution in its three forms: the JSON and CSV that
// other tools read, the tables for people, and a series only when asked for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "bombardment_odds.h"
#include "command_line.h"
#include "run_simulator.h"
#include "simulator.h"

namespace quellstone::cli {
namespace {

using Args = std::vector<std::string>;
using json = nlohmann::ordered_json;

// Runs the command in the test's own process with nothing on its standard input. A nonzero exit
// code fails the test and shows the error text, but does not stop it: the caller still gets
// whatever was printed.
std::string simulate(const Args& args) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runSimulator(args, in, out, err), 0) << err.str();
  return out.str();
}

// Splits at newlines and drops them. A blank line within the text stays as an empty string, while
// a newline at the very end adds no element, so back() is the last printed line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// One setting written twice: as flags for the command line, and as the values those flags must
// lead to. The expected odds come from the values alone, so a change to one half needs the same
// change in the other.
struct SettingsCase {
  const char* name;
  Args flags;
  // An empty initializer fills an array with zeros, so {} for intercepted means that no row is
  // intercepted.
  std::array<std::int32_t, kTargetRows> sf, fac, intercepted;
  bool allowFactoryDestruction, includeRepairCost;
};

const std::vector<SettingsCase> kSettings{
    {"defaults",
     {},
     {1, 2, 4, 7, 10, 14, 19, 25, 25, 0},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {},
     true,
     true},
    {"strong rows without the repair cost",
     {"--sf", "25,25,25,20,15,10,5,3,1,0", "--fac", "5,5,4,3,2,1,5,5,5,5", "--intercepted",
      "0,1,0,1,0,1,0,1,0,1", "--repair-cost", "off"},
     {25, 25, 25, 20, 15, 10, 5, 3, 1, 0},
     {5, 5, 4, 3, 2, 1, 5, 5, 5, 5},
     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
     true,
     false},
    {"every row at its strongest, no factory destruction",
     {"--sf", "25,25,25,25,25,25,25,25,25,25", "--fac", "5,5,5,5,5,5,5,5,5,5",
      "--factory-destruction", "off"},
     {25, 25, 25, 25, 25, 25, 25, 25, 25, 25},
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
     {},
     false,
     true},
};

// Index 0 of the result holds all rows together, and target row r, counted from 0, stands at r +
// 1. The repair cost plays no part here, so a caller must check includeRepairCost before comparing
// the total.
std::array<BombardmentLineOdds, kTargetRows + 1> exactOf(const SettingsCase& c) {
  std::array<BombardmentTarget, kTargetRows> targets{};
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    targets[row] = {.SF = c.sf[row], .Intercepted = c.intercepted[row], .Fac = c.fac[row]};
  }
  return exactBombardmentOdds(targets, c.allowFactoryDestruction);
}

// A percentile q is the smallest k with P(<= k) >= q, and P(<= k) = 1 - P(>= k + 1).
void expectPercentile(const json& values, int k, double q, const char* name) {
  // Below 0 nothing is reachable, and past the last listed value atLeast counts as 0, which makes
  // the chance 1. For the defaults' total, atMost(9) is 1 - values[10].atLeast, about 0.106, which
  // reaches 0.1 and allows 9 as p10.
  const auto atMost = [&](int j) {
    return j < 0 ? 0.0
                 : 1.0 - (j + 1 < static_cast<int>(values.size())
                              ? values[static_cast<std::size_t>(j + 1)]["atLeast"].get<double>()
                              : 0.0);
  };
  // The two checks together leave one possible k: it reaches q and its predecessor does not. Both
  // lower q by the same 1e-12, so a sum that should equal q but is rounded just below it still
  // counts as reaching it.
  EXPECT_GE(atMost(k), q - 1e-12) << name;
  EXPECT_LT(atMost(k - 1), q - 1e-12) << name;
}

// Checks one figure's JSON against the computed odds, and its values against one another. A failed
// ASSERT leaves only this function, and the calling test goes on to its next figure.
void expectFigure(const json& figure, const FigureOdds& exact, const char* name) {
  // ordered_json keeps the keys in document order, so comparing vectors checks their order as well
  // as their names.
  std::vector<std::string> keys;
  for (const auto& [key, value] : figure.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"mean", "sd", "p10", "median", "p90", "values"}))
      << name;
  EXPECT_EQ(figure["mean"].get<double>(), exact.mean()) << name;
  EXPECT_NEAR(figure["sd"].get<double>(), exact.standardDeviation(), 1e-12) << name;
  const json& values = figure["values"];
  ASSERT_FALSE(values.empty()) << name;
  // What is left of the whole after the values before k, which is P(>= k). Chances of 0.2, 0.5 and
  // 0.3 would give 1, 0.8 and 0.3, and leave 0 after the loop: the check that they add up to one.
  double atLeast = 1.0;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const json& value = values[k];
    // The values run from 0 without gaps, so an unreachable k in between is listed too.
    // expectPercentile relies on this when it uses k as an index.
    EXPECT_EQ(value["k"], k) << name;
    EXPECT_NEAR(value["atLeast"].get<double>(), atLeast, 1e-12) << name << " " << k;
    EXPECT_GE(value["p"].get<double>(), 0.0) << name << " " << k;
    atLeast -= value["p"].get<double>();
  }
  EXPECT_NEAR(atLeast, 0.0, 1e-12) << name;
  EXPECT_GT(values.back()["p"].get<double>(), 0.0) << name << ": the last value is reachable";
  expectPercentile(values, figure["p10"], 0.1, name);
  expectPercentile(values, figure["median"], 0.5, name);
  expectPercentile(values, figure["p90"], 0.9, name);
}

TEST(Distribution, JsonHoldsEachFiguresChancesMeanSpreadAndPercentiles) {
  for (const SettingsCase& c : kSettings) {
    SCOPED_TRACE(c.name);
    Args args{"bomb", "--distribution"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const json document = testing::simulateWithJson(args);
    // A reference into document, which therefore has to stay alive for the rest of the loop body.
    const json& distribution = document["distribution"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : distribution.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"points", "factories", "total"}));
    const auto exact = exactOf(c);
    expectFigure(distribution["points"], exact[0].points, "points");
    expectFigure(distribution["factories"], exact[0].factories, "factories");
    if (c.includeRepairCost) {
      expectFigure(distribution["total"], exact[0].total, "total");
    } else {
      // Without the repair cost the total is null rather than left out, so the list of keys above
      // holds for all settings.
      EXPECT_TRUE(distribution["total"].is_null());
    }
    EXPECT_EQ(document["rows"][0]["SF"], c.sf[0]);
    EXPECT_EQ(document["rows"][9]["Fac"], c.fac[9]);
  }
}

// As worked out for the window's defaults: 9 or less in 10.6 % of runs, 21 or more in 10.1 %.
TEST(Distribution, TheDefaultsTotal) {
  // Taken as a value, not a reference, so it does not depend on the temporary document it comes
  // from.
  const json total = testing::simulateWithJson({"bomb", "--distribution"})["distribution"]["total"];
  EXPECT_EQ(total["mean"], 14.9);
  EXPECT_EQ(total["p10"], 9);
  EXPECT_EQ(total["median"], 15);
  EXPECT_EQ(total["p90"], 21);
  // values[10].atLeast is P(>= 10), so its complement is the chance of 9 or less. The tolerance is
  // half of the last digit in the percentages above.
  EXPECT_NEAR(1.0 - total["values"][10]["atLeast"].get<double>(), 0.106, 0.0005);
  EXPECT_NEAR(total["values"][21]["atLeast"].get<double>(), 0.101, 0.0005);
}

// Takes the JSON of the same setting as the reference and walks through the CSV beside it.
TEST(Distribution, CsvHasAHeaderThenALinePerFigureAndValue) {
  for (const SettingsCase& c : kSettings) {
    SCOPED_TRACE(c.name);
    Args args{"bomb", "--distribution"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const json distribution = testing::simulateWithJson(args)["distribution"];
    args.push_back("--csv");
    const auto csv = lines(simulate(args));
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], "figure,k,p,atLeast");
    // Starts after the header and runs on across the figures, so their blocks must follow each
    // other in the order of the loop below.
    std::size_t line = 1;
    for (const char* figure : {"points", "factories", "total"}) {
      if (distribution[figure].is_null()) continue;
      for (const json& value : distribution[figure]["values"]) {
        // Stops the test before a read past the end when the CSV has too few lines; the comparison
        // after the loops catches too many.
        ASSERT_LT(line, csv.size());
        std::istringstream cells(csv[line++]);
        std::string name, k, p, atLeast;
        std::getline(cells, name, ',');
        std::getline(cells, k, ',');
        std::getline(cells, p, ',');
        std::getline(cells, atLeast);
        EXPECT_EQ(name, figure);
        EXPECT_EQ(std::stoi(k), value["k"]);
        // Compared without a tolerance: both forms must print enough digits to read back as the
        // same double.
        EXPECT_EQ(std::stod(p), value["p"].get<double>()) << csv[line - 1];
        EXPECT_EQ(std::stod(atLeast), value["atLeast"].get<double>()) << csv[line - 1];
      }
    }
    EXPECT_EQ(line, csv.size());
  }
}

TEST(Distribution, ForPeopleATablePerFigureAndItsSummary) {
  const auto text = lines(simulate({"bomb", "--distribution"}));
  EXPECT_EQ(text[0], "Strategic bombardment: exact distribution per run");
  EXPECT_EQ(text[1], "  Factors                              1,2,4,7,10,14,19,25,25,0");
  std::vector<std::string> figures;
  // A heading is a line after a blank one, with the column titles right below it. The bounds keep
  // both neighbours, i - 1 and i + 1, inside the text.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i - 1].empty()) {
      figures.push_back(text[i]);
      EXPECT_TRUE(text[i + 1].ends_with("k    P(= k)    P(>= k)")) << text[i + 1];
    }
  }
  EXPECT_EQ(figures, (std::vector<std::string>{"Points", "Factories", "Total"}));
  EXPECT_EQ(text.back(),
            "Mean 14.9, standard deviation 4.60, 10th percentile 9, median 15, 90th percentile 21");

  // Ten strongest rows destroy 50 points in one run in 10^10, and at least 11
  // in all but one in 10^10: neither reads as nothing nor as certain.
  const std::string strong =
      simulate({"bomb", "--distribution", "--sf", "25,25,25,25,25,25,25,25,25,25", "--fac",
                "5,5,5,5,5,5,5,5,5,5", "--repair-cost", "off"});
  // The newline in front ties the number to the start of a line, so it is matched as k and not as
  // part of another cell.
  EXPECT_NE(strong.find("\n50  <0.001 %   <0.001 %\n"), std::string::npos) << strong;
  EXPECT_NE(strong.find("\n11  <0.001 %  >99.999 %\n"), std::string::npos) << strong;
  EXPECT_NE(strong.find("\nTotal\nNo total: the factory repair cost is not included\n"),
            std::string::npos);
}

// Without the runs or the seed nothing is played; with either, the series
// prints as it would alone, and the distribution follows.
TEST(Distribution, ASeriesOnlyWhenTheRunsOrTheSeedAreGiven) {
  const json alone = testing::simulateWithJson({"bomb", "--distribution"});
  EXPECT_FALSE(alone.contains("seed"));
  EXPECT_FALSE(alone.contains("runs"));
  // Two calls must print the same text, so nothing drawn at random may show in it.
  EXPECT_EQ(simulate({"bomb", "--distribution"}), simulate({"bomb", "--distribution"}));

  // Both series fix the seed, since each is run once with the distribution and once without, and
  // the results are compared.
  for (const Args& series :
       {Args{"bomb", "--seed", "77"}, Args{"bomb", "--seed", "5", "--runs", "300", "--exact"}}) {
    // The leading colons reach GoogleTest's namespace; plain testing here is the project's own,
    // with simulateWithJson.
    SCOPED_TRACE(::testing::PrintToString(series));
    Args withDistribution = series;
    withDistribution.push_back("--distribution");
    json both = testing::simulateWithJson(withDistribution);
    EXPECT_EQ(both["distribution"], alone["distribution"]);
    // With the distribution taken out, the rest must equal the series alone, down to the order of
    // its keys.
    both.erase("distribution");
    EXPECT_EQ(both, testing::simulateWithJson(series));
    const std::string people = simulate(withDistribution);
    EXPECT_TRUE(people.starts_with(simulate(series) + "\nExact distribution per run\n"));
  }
  const json onlyRuns = testing::simulateWithJson({"bomb", "--runs", "10", "--distribution"});
  EXPECT_EQ(onlyRuns["runs"], 10);
  // No seed was given, so only its presence can be checked, not its value.
  EXPECT_TRUE(onlyRuns.contains("seed"));
}

}  // namespace
}  // namespace quellstone::cli
