// What the page offers beside a series: the copy of a series played in slices, a one-line title of
// the situation, and the runs that the views offer to show, each named as a link names it and found
// as the link finds it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "air_series.h"
#include "bomb_series.h"
#include "bomb_spread.h"
#include "chart_axes.h"
#include "link.h"
#include "run_shown.h"
#include "sharing.h"

namespace quellstone::report {
namespace {

Setup setupOf(Command command, const char* query) {
  const QuerySettings read = readQuery(command, query);
  EXPECT_TRUE(read.problems.empty()) << query;
  return read.setup;
}

SlicedSeries playedInSlices(const Setup& setup, std::uint32_t seed) {
  SlicedSeries series(setup, seed);
  while (!series.done()) series.advance(777);
  return series;
}

struct CopyCase {
  Command command;
  const char* query;
  std::uint32_t seed;
};

// The lines of a copy that hold figures: from the table's header to the blank line before the
// command.
std::vector<std::vector<std::string>> copiedTable(const std::string& copy) {
  std::vector<std::vector<std::string>> lines;
  const std::size_t start = copy.find("\n\n") + 2;
  std::istringstream in(copy.substr(start, copy.rfind("\n\n") - start));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
    if (line.ends_with('\t')) cells.emplace_back();
    lines.push_back(cells);
  }
  return lines;
}

// What the page's table shows of a line's figures, in the copy's order.
std::vector<std::string> shownFigures(Command command, const Json& line) {
  std::vector<std::string> cells;
  if (command == Command::air) {
    for (const char* side : {"active", "inactive"}) {
      const Json& cell = line[side];
      cells.push_back(std::to_string(cell["count"].get<int>()));
      for (const char* figure : {"sampled", "margin", "exact"})
        cells.push_back(cell["share"][figure]);
    }
    return cells;
  }
  for (const char* key : {"points", "factories", "total"}) {
    for (const char* figure : {"sampled", "margin", "exact"}) cells.push_back(line[key][figure]);
  }
  return cells;
}

// The page's copy of a series played in slices: the windows' layout with the
// figures exactly as the page's tables show them.
TEST(PageViews, TheCopyOfASlicedSeriesTellsTheFiguresAsThePageShowsThem) {
  const CopyCase cases[] = {
      {Command::air, "runs=10000", 4711},
      {Command::air, "runs=1000&cv=6&night=on&hex=sea&active=fighter&inactive-nf=on", 0},
      {Command::bomb, "runs=10000", 4711},
      {Command::bomb,
       "runs=1000&repair-cost=off&factory-destruction=off&intercepted=1,0,1,0,1,0,1,0,1,0",
       4294967295u},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.query);
    const report::Setup setup = setupOf(c.command, c.query);
    const SlicedSeries played = playedInSlices(setup, c.seed);
    const std::string copy = copyTextOf(played);
    const Json view =
        c.command == Command::air ? airView(played.airResult()) : bombView(played.bombResult());
    // Under the same heading and settings as the windows' copy, with the same command at the end.
    const std::string windows = c.command == Command::air ? airCopyText(played.airResult())
                                                          : bombCopyText(played.bombResult());
    EXPECT_EQ(copy.substr(0, copy.find("\n\n")), windows.substr(0, windows.find("\n\n")));
    EXPECT_EQ(copy.substr(copy.rfind("\n\n")), windows.substr(windows.rfind("\n\n")));
    const auto table = copiedTable(copy);
    ASSERT_EQ(table.size(), view["rows"].size() + 1);
    for (std::size_t l = 0; l < view["rows"].size(); ++l) {
      const std::vector<std::string>& copied = table[l + 1];
      const std::ptrdiff_t first =
          c.command == Command::air ? 1 : 4;  // after the outcome, or the target
      ASSERT_GT(std::ssize(copied), first);
      EXPECT_EQ(std::vector<std::string>(copied.begin() + first, copied.end()),
                shownFigures(c.command, view["rows"][l]))
          << l;
    }
  }
}

TEST(PageViews, TheTitleTellsTheSituationInOneLine) {
  const struct {
    Command command;
    const char* query;
    const char* title;
  } cases[] = {
      {Command::air, "", "Quellstone Simulator: air combat at CV -1, bomber vs. fighter"},
      {Command::air, "cv=3&night=on&active=fighter&inactive-nf=on",
       "Quellstone Simulator: air combat at CV +3, fighter vs. nightfighter, at night"},
      {Command::air, "cv=0&inactive=bomber&active=bomber",
       "Quellstone Simulator: air combat at CV 0, bomber vs. bomber"},
      {Command::bomb, "sf=25,0,0,0,0,0,0,0,0,3",
       "Quellstone Simulator: strategic bombardment of 10 targets, SF 25,0,0,0,0,0,0,0,0,3"},
  };
  for (const auto& c : cases) EXPECT_EQ(situationTitle(setupOf(c.command, c.query)), c.title);
}

// The run that an offer names, read and found as a link with the series' seed finds it.
Json offeredRun(const Setup& setup, std::uint32_t seed, const std::string& show) {
  QuerySettings seeded;
  seeded.setup = setup;
  seeded.setup.seed = seed;
  const QuerySettings read = readQuery(setup.command, canonicalQuery(seeded) + "&show=" + show);
  EXPECT_TRUE(read.problems.empty()) << show;
  if (!read.show) return nullptr;
  return runView(read.setup, *read.show, findRun(read.setup, seed, *read.show))["run"];
}

// Each outcome with a count offers its first run, which ended so; one without offers none.
TEST(PageViews, EachAirOutcomeOffersARunThatEndedSo) {
  const report::Setup setup = setupOf(Command::air, "runs=2000&cv=-9&active=fighter&bounce=off");
  const std::uint32_t seed = 99;
  const Json view = airView(playAirCombat(setup, seed, false, true).front());
  bool sawNone = false;
  for (const Json& row : view["rows"]) {
    for (const char* side : {"active", "inactive"}) {
      const Json& cell = row[side];
      SCOPED_TRACE(row["outcome"].get<std::string>() + ", " + side);
      if (row["outcome"] == kChecksumLabel || cell["count"] == 0) {
        EXPECT_TRUE(cell["run"].is_null());
        sawNone |= cell["count"] == 0;
        continue;
      }
      const std::string counter = cell["run"]["show"];
      const Json run = offeredRun(setup, seed, counter);
      ASSERT_FALSE(run.is_null());
      EXPECT_EQ(run["outcome"][side], counter);
    }
  }
  EXPECT_TRUE(sawNone) << "at CV -9 no inactive fighter's pilot is killed";
}

// Every value of the distribution offers the first run that destroyed at
// least that much: it did, or no run of the series did.
TEST(PageViews, EachValueOfTheDistributionOffersARunThatReachedIt) {
  const report::Setup setup = setupOf(Command::bomb, "runs=300&fac=2,2,2,2,2,2,2,2,2,2");
  const std::uint32_t seed = 4711;
  const Json view = distributionView(setup.bomb);
  ASSERT_EQ(view["panels"].size(), 2u);
  bool sawNone = false;
  for (const Json& panel : view["panels"]) {
    const std::string figure = panel["key"];
    for (const Json& value : panel["values"]) {
      const int k = value["k"];
      const std::string show = value["run"]["show"];
      EXPECT_EQ(show, figure + ":" + std::to_string(k));
      const Json run = offeredRun(setup, seed, show);
      if (run.is_null()) {
        sawNone = true;
        continue;
      }
      EXPECT_GE(run[figure].get<int>(), k) << show;
    }
  }
  EXPECT_TRUE(sawNone) << "the highest totals are out of reach of 300 runs";
}

// An axis of chances well below certain ends at the first tick at or above
// the highest, in at most four steps of 1, 2 or 5 times a power of ten percent.
TEST(PageViews, AnAxisOfSmallChancesEndsJustAboveTheHighest) {
  const struct {
    double highest;
    std::vector<std::string> ticks;
  } cases[] = {
      {0.7, {"0 %", "20 %", "40 %", "60 %", "80 %"}},
      {0.3, {"0 %", "10 %", "20 %", "30 %"}},
      {0.31, {"0 %", "10 %", "20 %", "30 %", "40 %"}},
      {0.042, {"0 %", "2 %", "4 %", "6 %"}},
      {0.013, {"0.0 %", "0.5 %", "1.0 %", "1.5 %"}},
      {0.0004, {"0.0 %", "0.1 %"}},
      {1.0, {"0 %", "50 %", "100 %"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highest);
    const Json ticks = chanceTicksUpTo(c.highest);
    std::vector<std::string> texts;
    for (const Json& tick : ticks) texts.push_back(tick["text"]);
    EXPECT_EQ(texts, c.ticks);
    EXPECT_EQ(ticks.front()["chance"], 0.0);
    EXPECT_GE(ticks.back()["chance"].get<double>(), c.highest);
  }
}

}  // namespace
}  // namespace quellstone::report
