// The search for the best splits of a bombing force: against every split of
// up to four rows with factories, each SF value from 0 to 25, for the mean and
// for chances, equal ones among them; each split's figures against the exact
// odds and distribution of its own rows.
#include "best_split_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bombardment_distribution.h"
#include "bombardment_odds.h"

namespace quellstone {
namespace {

using Targets = std::array<BombardmentTarget, kTargetRows>;
using SF = std::array<std::int32_t, kTargetRows>;

constexpr std::size_t at(std::int64_t index) { return static_cast<std::size_t>(index); }

// A row with factories; the rows not given hold nothing.
struct PlacedRow {
  std::size_t row;  // 1 .. 10
  BombardmentTarget target;
};

// Starts from the defaults but clears all target rows first, so that only the rows given can hold
// SF or factories. Row numbers count from 1: row 10 lands at index 9.
BombardmentSettings settingsOf(const std::vector<PlacedRow>& rows, bool allowFactoryDestruction,
                               bool includeRepairCost) {
  BombardmentSettings settings = kBombardmentDefaults;
  settings.targets = Targets{};
  for (const PlacedRow& placed : rows) settings.targets[placed.row - 1] = placed.target;
  settings.allowFactoryDestruction = allowFactoryDestruction;
  settings.includeRepairCost = includeRepairCost;
  return settings;
}

// ---- The brute force: every split, worked out face by face from the table

// How many of a row's faces destroy each value of a figure, and the sum of
// the mean figure's values over the faces: its mean in tenths.
struct RowFaces {
  // Sized for the largest total, points plus repair cost for the most factories, with one more
  // slot for zero. The other two figures are smaller and fit as well.
  std::array<std::uint64_t, kMostPointsPerRoll + kFactoryRepairCost * kMostFactoriesPerRoll + 1>
      counts{};
  std::int64_t meanTenths = 0;
};

std::int32_t figureValue(SplitFigure figure, std::int32_t points, std::int32_t factories) {
  switch (figure) {
    case SplitFigure::points: return points;
    case SplitFigure::factories: return factories;
    case SplitFigure::total: return points + kFactoryRepairCost * factories;
  }
  return 0;
}

// Tries each die face once, so a count divided by the number of faces is a probability. The counts
// follow the chosen figure, but the mean follows the repair cost setting whatever the figure: a
// search aimed at points may still break ties by a mean that includes repairs.
RowFaces rowFaces(const BombardmentTarget& target, const BombardmentSettings& settings,
                  SplitFigure figure) {
  RowFaces row;
  for (int face = 0; face < kDieSides; ++face) {
    const BombingDamage damage = bombingDamage(face, target.SF, target.Intercepted, target.Fac);
    // With factory destruction off, factories drop out here, before both uses, so the repair cost
    // adds nothing even when it is switched on.
    const std::int32_t factories = settings.allowFactoryDestruction ? damage.factories : 0;
    ++row.counts[at(figureValue(figure, damage.points, factories))];
    row.meanTenths +=
        settings.includeRepairCost ? damage.points + kFactoryRepairCost * factories : damage.points;
  }
  return row;
}

// The defaulted comparison goes by member order, so the chance decides first and the mean only
// breaks ties; swapping the members would change the ranking. Chances stay as whole counts: every
// split rolls the same rows' dice, so the counts share one denominator and equal chances compare
// equal without rounding.
struct Rank {
  std::uint64_t chance = 0;  // of the outcomes of the bombing rows' dice
  std::int64_t meanTenths = 0;
  friend auto operator<=>(const Rank&, const Rank&) = default;
};

// Splits that differ only by exchanging columns between rows of the same kind, or by SF that does
// not lift a row into a higher column.
struct Family {
  Rank rank;
  SF listed;  // the member with more SF on earlier rows
};

SF sfOf(const Targets& targets) {
  SF sf{};
  for (std::size_t row = 0; row < kTargetRows; ++row) sf[row] = targets[row].SF;
  return sf;
}

// Lowers each SF to the first value of its column, which destroys as much with fewer factors. 12
// becomes 10, for instance, and the other 2 are spare.
SF reduced(SF sf) {
  for (std::int32_t& value : sf) value = bombingColumnStart(bombingColumn(value));
  return sf;
}

class BruteForce {
 public:
  BruteForce(const BombardmentSettings& settings, const SplitAim& aim)
      : m_settings(settings), m_aim(aim), m_force(splitForce(settings.targets)) {
    // Only rows with factories receive SF in the walk, though the force also counts SF given to
    // other rows. The list must be complete before the walk starts; if it is empty, the walk
    // weighs a single split with nothing placed.
    for (std::size_t row = 0; row < kTargetRows; ++row) {
      if (settings.targets[row].Fac > 0) m_rows.push_back(row);
    }
    SF sf{};
    walk(0, m_force, sf);
  }

  // Best first; equal ranks by the listed member, more SF on the first row
  // where two differ first.
  std::vector<Family> ranked() const {
    std::vector<Family> families;
    for (const auto& [key, family] : m_families) families.push_back(family);
    std::sort(families.begin(), families.end(), [](const Family& a, const Family& b) {
      return a.rank != b.rank ? a.rank > b.rank : a.listed > b.listed;
    });
    return families;
  }

  // The largest value of the figure that some split can reach on some roll. It depends on the
  // aim's figure but not on its threshold.
  std::int32_t most() const { return m_most; }
  const std::map<std::string, Family>& families() const { return m_families; }

  // The family of a split: the columns of each kind of row, largest first.
  std::string familyKey(const SF& sf) const {
    // The map keeps the kinds in a fixed order and the sort removes the order of rows within a
    // kind. Two rows of one kind in columns 3 and 1 give "3,1," whichever row holds which.
    std::map<std::pair<std::int32_t, bool>, std::vector<int>> kinds;
    for (const std::size_t row : m_rows) {
      const BombardmentTarget& target = m_settings.targets[row];
      kinds[{target.Fac, target.Intercepted != 0}].push_back(bombingColumn(sf[row]));
    }
    std::string key;
    for (auto& [kind, columns] : kinds) {
      std::sort(columns.rbegin(), columns.rend());
      for (const int column : columns) key += std::to_string(column) + ",";
      key += ";";
    }
    return key;
  }

 private:
  // Gives row i each value it can take and passes the rest on. SF may be left over at the end, so
  // splits that place less than the whole force are weighed too: 3 SF on two rows make 4 + 3 + 2 +
  // 1 = 10 splits.
  void walk(std::size_t i, std::int32_t left, SF& sf) {
    if (i == m_rows.size()) return weigh(sf);
    for (std::int32_t value = 0; value <= std::min(left, kMaxStrategicFactors); ++value) {
      sf[m_rows[i]] = value;
      walk(i + 1, left - value, sf);
    }
    sf[m_rows[i]] = 0;
  }

  void weigh(const SF& sf) {
    // The distribution before any die is rolled: one way to destroy nothing. Each row is then
    // folded in, so that counts[x] is the number of face combinations whose figures add up to x.
    std::vector<std::uint64_t> counts{1};
    Rank rank;
    for (const std::size_t row : m_rows) {
      BombardmentTarget target = m_settings.targets[row];
      target.SF = sf[row];
      const RowFaces faces = rowFaces(target, m_settings, m_aim.figure);
      rank.meanTenths += faces.meanTenths;
      std::vector<std::uint64_t> next(counts.size() + faces.counts.size(), 0);
      // The rows roll independently, so the ways to reach x and the ways to add v multiply, and
      // the product goes to their sum.
      for (std::size_t x = 0; x < counts.size(); ++x) {
        for (std::size_t v = 0; v < faces.counts.size(); ++v)
          next[x + v] += counts[x] * faces.counts[v];
      }
      counts = next;
    }
    for (std::size_t x = 0; x < counts.size(); ++x) {
      // The array is longer than the reachable values, so empty slots must not raise the maximum.
      if (counts[x] == 0) continue;
      m_most = std::max(m_most, static_cast<std::int32_t>(x));
      // Without a threshold the chance stays 0 for every split, which leaves the ranking to the
      // mean alone.
      if (m_aim.atLeast && static_cast<std::int32_t>(x) >= *m_aim.atLeast) rank.chance += counts[x];
    }
    const SF listed = reduced(sf);
    const auto [family, added] = m_families.try_emplace(familyKey(sf), Family{rank, listed});
    // Every member of a family destroys alike: the reason it is listed once.
    EXPECT_EQ(family->second.rank, rank) << familyKey(sf);
    // Arrays compare element by element from the first row, so of {10, 0} and {0, 10} the first is
    // kept.
    family->second.listed = std::max(family->second.listed, listed);
  }

  BombardmentSettings m_settings;
  SplitAim m_aim;
  std::int32_t m_force;
  std::vector<std::size_t> m_rows;
  std::map<std::string, Family> m_families;
  std::int32_t m_most = 0;
};

// ---- The cases

BombardmentTarget row(std::int32_t sf, std::int32_t intercepted, std::int32_t fac) {
  return {.SF = sf, .Intercepted = intercepted, .Fac = fac};
}

struct SplitCase {
  const char* name;
  std::vector<PlacedRow> rows;
  bool allowFactoryDestruction;
  bool includeRepairCost;
  std::vector<SplitAim> aims;
};

// No threshold is set. The figure keeps its default, which still decides what most() measures.
SplitAim byMean() { return {}; }
SplitAim atLeast(SplitFigure figure, std::int32_t k) { return {k, figure}; }

// At most four rows have factories, because the walk grows steeply with each further one: the
// second case, with 41 SF in all, already weighs some 133,000 splits for each aim.
const std::vector<SplitCase> kCases{
    // Three targets of 2 factories, the third's bombers intercepted.
    {"three targets, 30 SF",
     {{1, row(10, 0, 2)}, {2, row(10, 0, 2)}, {3, row(10, 1, 2)}},
     true,
     true,
     {byMean(), atLeast(SplitFigure::total, 12), atLeast(SplitFigure::points, 5),
      atLeast(SplitFigure::factories, 2)}},
    {"four kinds of row, and SF on a row without factories",
     {{2, row(9, 0, 5)},
      {4, row(4, 1, 3)},
      {5, row(20, 0, 0)},
      {7, row(6, 1, 1)},
      {10, row(2, 0, 4)}},
     true,
     true,
     {byMean(), atLeast(SplitFigure::total, 9), atLeast(SplitFigure::total, 20),
      atLeast(SplitFigure::points, 7), atLeast(SplitFigure::factories, 1)}},
    {"four rows of one kind",
     {{1, row(25, 0, 3)}, {3, row(0, 0, 3)}, {6, row(8, 0, 3)}, {9, row(0, 0, 3)}},
     true,
     true,
     {byMean(), atLeast(SplitFigure::total, 10), atLeast(SplitFigure::factories, 3)}},
    {"two kinds of two rows each, without the repair cost",
     {{1, row(5, 1, 5)}, {2, row(12, 0, 2)}, {3, row(13, 1, 5)}, {4, row(6, 0, 2)}},
     true,
     false,
     {byMean(), atLeast(SplitFigure::points, 6), atLeast(SplitFigure::factories, 1)}},
    {"without factory destruction",
     {{3, row(17, 0, 4)}, {5, row(3, 1, 5)}, {8, row(14, 0, 2)}},
     false,
     true,
     {byMean(), atLeast(SplitFigure::total, 6), atLeast(SplitFigure::factories, 0)}},
    // Every split at the same chance: the mean and then the order decide.
    {"chances all equal",
     {{1, row(7, 0, 2)}, {2, row(7, 1, 2)}, {3, row(6, 0, 1)}},
     true,
     true,
     {atLeast(SplitFigure::total, 0), atLeast(SplitFigure::points, 40),
      atLeast(SplitFigure::factories, 7)}},
    {"a force too small for most columns",
     {{1, row(2, 0, 5)}, {6, row(1, 1, 5)}},
     true,
     true,
     {byMean(), atLeast(SplitFigure::points, 1), atLeast(SplitFigure::total, 2)}},
    {"more force than the rows take",
     {{4, row(25, 0, 1)}, {5, row(25, 1, 2)}, {6, row(15, 0, 0)}},
     true,
     true,
     {byMean(), atLeast(SplitFigure::total, 8)}},
    {"the split as given among the best, not the member listed",
     {{1, row(2, 0, 2)}, {2, row(14, 0, 2)}, {3, row(14, 0, 2)}},
     true,
     true,
     {byMean(), atLeast(SplitFigure::total, 12)}},
};

std::string aimName(const SplitAim& aim) {
  if (!aim.atLeast) return "by the mean";
  // The enum's value is the index, so the names must stand in the order of SplitFigure's values.
  constexpr std::array<const char*, 3> kNames{"points", "factories", "total"};
  return std::string(kNames[at(static_cast<int>(aim.figure))]) + ":" + std::to_string(*aim.atLeast);
}

Targets withSF(const BombardmentSettings& settings, const SF& sf) {
  Targets targets = settings.targets;
  for (std::size_t row = 0; row < kTargetRows; ++row) targets[row].SF = sf[row];
  return targets;
}

// A split's figures are those of its rows played directly.
void expectFiguresOfItsRows(const Split& split, const BombardmentSettings& settings,
                            const SplitAim& aim) {
  const Targets targets = withSF(settings, split.SF);
  const BombardmentLineOdds odds =
      exactBombardmentOdds(targets, settings.allowFactoryDestruction)[0];
  EXPECT_EQ(split.run.points, odds.points);
  EXPECT_EQ(split.run.factories, odds.factories);
  EXPECT_EQ(split.run.total, odds.total);
  if (!aim.atLeast) {
    EXPECT_FALSE(split.atLeast);
    return;
  }
  const RunDistribution run = RunDistribution::ofRun(targets, settings.allowFactoryDestruction);
  // Stops this helper before an empty optional is read; the calling test goes on. The chances are
  // then compared exactly, with no tolerance.
  ASSERT_TRUE(split.atLeast);
  EXPECT_EQ(*split.atLeast, distributionOf(run, aim.figure).atLeast(*aim.atLeast));
}

TEST(BestSplit, FindsTheBestFamiliesOfEverySplit) {
  for (const SplitCase& c : kCases) {
    const BombardmentSettings settings =
        settingsOf(c.rows, c.allowFactoryDestruction, c.includeRepairCost);
    const std::int32_t force = splitForce(settings.targets);
    for (const SplitAim& aim : c.aims) {
      SCOPED_TRACE(std::string(c.name) + ", " + aimName(aim));
      const BruteForce brute(settings, aim);
      const std::vector<Family> families = brute.ranked();
      const BestSplits found = findBestSplits(settings, aim);

      // The search reports the given split with each SF lowered to its column start, so the
      // expectation is lowered the same way.
      const SF given = reduced(sfOf(settings.targets));
      const std::string givenFamily = brute.familyKey(given);
      EXPECT_EQ(found.force, force);
      EXPECT_EQ(found.asGiven.SF, given);
      expectFiguresOfItsRows(found.asGiven, settings, aim);

      const std::size_t listed = std::min(families.size(), kBestSplitsListed);
      // The loop below indexes found.best up to this length, so a shorter result must end the test
      // here.
      ASSERT_EQ(found.best.size(), listed);
      std::optional<std::size_t> givenPlace;
      for (std::size_t i = 0; i < listed; ++i) {
        const bool isGiven = brute.familyKey(families[i].listed) == givenFamily;
        if (isGiven) givenPlace = i;
        // The given split's family appears as the given split itself, not as its usual listed
        // member. In the last case 2, 14, 14 keeps its small share on the first row.
        const SF expected = isGiven ? given : families[i].listed;
        EXPECT_EQ(found.best[i].SF, expected) << "place " << i + 1;
        std::int32_t placed = 0;
        for (const std::int32_t value : expected) placed += value;
        EXPECT_EQ(found.best[i].spare, force - placed) << "place " << i + 1;
        expectFiguresOfItsRows(found.best[i], settings, aim);
      }
      // Places count from 0 here, and the value stays empty when the given split's family ranks
      // below those listed.
      EXPECT_EQ(found.asGivenPlace, givenPlace);
      EXPECT_EQ(mostAnySplitDestroys(settings, aim.figure), brute.most());
    }
  }
}

TEST(BestSplit, WithoutARowWithFactoriesTheForceIsSpare) {
  const BombardmentSettings settings =
      settingsOf({{1, row(25, 0, 0)}, {2, row(12, 1, 0)}}, true, true);
  for (const SplitAim& aim : {byMean(), atLeast(SplitFigure::total, 0)}) {
    const BestSplits found = findBestSplits(settings, aim);
    ASSERT_EQ(found.best.size(), 1u);
    EXPECT_EQ(found.asGivenPlace, 0u);
    // 37 SF come in. 25 stays and 12 drops to 10, so 35 are placed and 2 are spare.
    EXPECT_EQ(found.best[0].SF, (SF{25, 10}));
    EXPECT_EQ(found.best[0].spare, 2);
    EXPECT_EQ(found.best[0].run.total.meanTenths, 0);
    // Destroying at least 0 is certain even without factories, hence a chance of exactly 1.
    EXPECT_EQ(found.best[0].atLeast, aim.atLeast ? std::optional(1.0) : std::nullopt);
  }
}

TEST(BestSplit, ReportsItsProgressUpToTheWhole) {
  BombardmentSettings settings = kBombardmentDefaults;
  for (std::size_t i = 0; i < kTargetRows; ++i) {
    // All ten rows get factories, and no two share both factory count and interception, so no rows
    // are interchangeable and the search has enough work to report on several times.
    settings.targets[i] = row(12, i % 3 == 0, static_cast<std::int32_t>(1 + i % 5));
  }
  for (const SplitAim& aim : {byMean(), atLeast(SplitFigure::total, 30)}) {
    SCOPED_TRACE(aimName(aim));
    std::vector<double> reported;
    findBestSplits(settings, aim, [&](double done) { reported.push_back(done); });
    ASSERT_GT(reported.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GT(reported.front(), 0.0);
    // Halfway through the reports the work must still be unfinished, so reporting the whole from
    // early on would fail.
    EXPECT_LT(reported[reported.size() / 2], 1.0);
    EXPECT_EQ(reported.back(), 1.0);
  }
}

}  // namespace
}  // namespace quellstone
