#include "best_split_search.h"

#include <algorithm>
#include <compare>
#include <span>

#include "bombardment_faces.h"
#include "bombing_table.h"

// A depth-first search over the rows with a factory, in row order, each row's
// columns from the highest down, so that families are met in the order that
// breaks ties. Within a family only its listed member is walked: a row takes
// no higher column than the last earlier row of its kind. A branch is cut
// only where an optimistic bound proves that none of its splits can come
// before the fifth best found so far:
// - the mean: the most that the open rows add within the SF left, exactly,
//   as a knapsack over rows and SF;
// - the chance: for the open rows and the SF left, a bound on P(open rows >= t)
//   at every t, worked out from the last row up: the best column's chance,
//   each face's reading the rest's bound. A higher column is no worse at any
//   face, so every way to finish the split is within it, and the branch's
//   chance is at most the sum over its partial distribution of the bound.
// Chances are held as whole counts of the dice's outcomes, so that every
// comparison is exact.

namespace quellstone {
namespace {

constexpr std::size_t at(std::int64_t index) { return static_cast<std::size_t>(index); }

// The branches of the first few rows report the search's progress as they end.
constexpr int kProgressDepth = 3;

struct Face {
  std::int32_t value = 0;   // of the aimed figure
  std::uint64_t count = 0;  // of the ten faces of the die
};

struct ColumnFigures {
  std::int32_t cost = 0;  // the column's fewest SF
  std::int64_t meanTenths = 0;
  std::int32_t highest = 0;  // of the aimed figure
  std::int32_t faceCount = 0;
  std::array<Face, kDieSides> faces{};
};

struct SearchRow {
  std::size_t target = 0;  // 0 .. 9
  // Rows of the same factories and interception are of one kind: the depth of
  // the first of them, and of the last one before this row (-1 for none).
  std::size_t kind = 0;
  int sameKindBefore = -1;
  std::array<ColumnFigures, kBombingColumns> columns{};
};

const FigureOdds& meanFigure(const BombardmentLineOdds& odds, bool includeRepairCost) {
  return includeRepairCost ? odds.total : odds.points;
}

bool sameKind(const BombardmentTarget& a, const BombardmentTarget& b) {
  return a.Fac == b.Fac && (a.Intercepted != 0) == (b.Intercepted != 0);
}

ColumnFigures columnFigures(BombardmentTarget target, int column,
                            const BombardmentSettings& settings, SplitFigure figure) {
  target.SF = bombingColumnStart(column);
  ColumnFigures figures;
  figures.cost = target.SF;
  figures.meanTenths =
      meanFigure(exactRowOdds(target, settings.allowFactoryDestruction), settings.includeRepairCost)
          .meanTenths;
  // Each value once, with the number of faces that destroy it, in the order first met.
  const RowFaces dieFaces = rowFaces(target, settings.allowFactoryDestruction);
  const auto listed = figures.faces.begin();
  for (std::size_t die = 0; die < kDieSides; ++die) {
    const std::int32_t value = figureOfDamage(figure, dieFaces.damageOf(die));
    figures.highest = std::max(figures.highest, value);
    const auto end = listed + figures.faceCount;
    const auto face =
        std::find_if(listed, end, [value](const Face& f) { return f.value == value; });
    if (face == end) {
      *face = {value, 0};
      ++figures.faceCount;
    }
    ++face->count;
  }
  return figures;
}

std::vector<SearchRow> searchRows(const BombardmentSettings& settings, SplitFigure figure) {
  std::vector<SearchRow> rows;
  for (std::size_t target = 0; target < kTargetRows; ++target) {
    const BombardmentTarget& given = settings.targets[target];
    if (!hasFactories(given)) continue;
    SearchRow row;
    row.target = target;
    row.kind = rows.size();
    for (std::size_t before = 0; before < rows.size(); ++before) {
      if (!sameKind(settings.targets[rows[before].target], given)) continue;
      if (row.sameKindBefore < 0) row.kind = before;
      row.sameKindBefore = static_cast<int>(before);
    }
    for (int column = 0; column < kBombingColumns; ++column) {
      row.columns[at(column)] = columnFigures(given, column, settings, figure);
    }
    rows.push_back(row);
  }
  return rows;
}

// The most that rows j .. n - 1 add up to with at most b SF, one value per row
// and column: at j * (force + 1) + b.
template <class ValueOf>
std::vector<std::int64_t> mostOfOpenRows(const std::vector<SearchRow>& rows, std::int32_t force,
                                         ValueOf valueOf) {
  const std::size_t budgets = at(force) + 1;
  std::vector<std::int64_t> most((rows.size() + 1) * budgets, 0);
  for (std::size_t j = rows.size(); j-- > 0;) {
    for (std::int32_t b = 0; b <= force; ++b) {
      std::int64_t best = 0;
      for (const ColumnFigures& column : rows[j].columns) {
        if (column.cost > b) break;
        best = std::max(best, valueOf(column) + most[(j + 1) * budgets + at(b - column.cost)]);
      }
      most[j * budgets + at(b)] = best;
    }
  }
  return most;
}

// A split's rank: its chance, as a count of outcomes of the searched rows'
// dice, then its mean in tenths.
struct Rank {
  std::uint64_t chance = 0;
  std::int64_t meanTenths = 0;
  friend auto operator<=>(const Rank&, const Rank&) = default;
};

struct Found {
  Rank rank;
  std::array<int, kTargetRows> columns{};  // by depth
};

class SplitSearch {
 public:
  SplitSearch(const BombardmentSettings& settings, const SplitAim& aim, std::int32_t force)
      : m_rows(searchRows(settings, aim.figure)),
        m_force(force),
        m_byChance(aim.atLeast.has_value()),
        m_atLeast(aim.atLeast.value_or(0)),
        m_mostMean(
            mostOfOpenRows(m_rows, force, [](const ColumnFigures& c) { return c.meanTenths; })) {
    m_outcomes[m_rows.size()] = 1;
    for (std::size_t j = m_rows.size(); j-- > 0;) m_outcomes[j] = m_outcomes[j + 1] * kDieSides;
    if (m_byChance) setUpChanceBounds();
    m_partial[0][0] = 1;
  }

  void run(const SplitProgress& progress) {
    m_progress = &progress;
    if (depths() == 0) {
      offer({m_byChance ? chanceBound(0, m_force) : 0, 0});
    } else {
      visit(0, m_force, 0, 1.0);
    }
    if (progress) progress(1.0);
  }

  const std::vector<SearchRow>& rows() const { return m_rows; }
  std::span<const Found> found() const { return {m_found.data(), m_foundCount}; }

 private:
  std::size_t depths() const { return m_rows.size(); }

  // P(open rows from j on >= t), bounded, for t from 0 to their highest or
  // the bound aimed at, beyond which no branch reads it.
  void setUpChanceBounds() {
    m_openHighest.assign(depths() + 1, 0);
    for (std::size_t j = depths(); j-- > 0;) {
      m_openHighest[j] = m_openHighest[j + 1] + m_rows[j].columns.back().highest;
    }
    m_valueStride = at(std::min(m_openHighest[0], m_atLeast)) + 1;
    m_budgetStride = at(m_force) + 1;
    m_bound.assign((depths() + 1) * m_budgetStride * m_valueStride, 0);
    for (std::size_t b = 0; b < m_budgetStride; ++b) m_bound[boundIndex(depths(), b, 0)] = 1;
    for (std::size_t j = depths(); j-- > 0;) {
      for (std::int32_t b = 0; b <= m_force; ++b) {
        for (std::int32_t t = 0; t <= std::min(m_openHighest[j], m_atLeast); ++t) {
          std::uint64_t best = 0;
          for (const ColumnFigures& column : m_rows[j].columns) {
            if (column.cost > b) break;
            std::uint64_t chance = 0;
            for (int f = 0; f < column.faceCount; ++f) {
              chance += column.faces[at(f)].count *
                        openChance(j + 1, b - column.cost, t - column.faces[at(f)].value);
            }
            best = std::max(best, chance);
          }
          m_bound[boundIndex(j, at(b), at(t))] = best;
        }
      }
    }
  }

  std::size_t boundIndex(std::size_t j, std::size_t b, std::size_t t) const {
    return (j * m_budgetStride + b) * m_valueStride + t;
  }

  // The bound on P(open rows from j on >= t) with b SF left, as a count of their dice's outcomes.
  std::uint64_t openChance(std::size_t j, std::int32_t b, std::int32_t t) const {
    if (t <= 0) return m_outcomes[j];
    if (t > m_openHighest[j]) return 0;
    return m_bound[boundIndex(j, at(b), at(t))];
  }

  // With the rows before j placed as m_partial[j] holds: the bound on the
  // chance of the whole split, or the chance itself once no row is open.
  std::uint64_t chanceBound(std::size_t j, std::int32_t b) const {
    const auto& partial = m_partial[j];
    std::uint64_t chance = 0;
    const std::int32_t lowest = std::max(0, m_atLeast - m_openHighest[j]);
    for (std::int32_t x = lowest; x <= m_partialHighest[j]; ++x) {
      if (partial[at(x)] != 0) chance += partial[at(x)] * openChance(j, b, m_atLeast - x);
    }
    return chance;
  }

  // m_partial[j + 1] from m_partial[j] and row j's column.
  void addRow(std::size_t j, const ColumnFigures& column) {
    const auto& before = m_partial[j];
    auto& after = m_partial[j + 1];
    const std::int32_t highest = m_partialHighest[j] + column.highest;
    std::fill(after.begin(), after.begin() + highest + 1, 0);
    for (std::int32_t x = 0; x <= m_partialHighest[j]; ++x) {
      if (before[at(x)] == 0) continue;
      for (int f = 0; f < column.faceCount; ++f) {
        after[at(x + column.faces[at(f)].value)] += before[at(x)] * column.faces[at(f)].count;
      }
    }
    m_partialHighest[j + 1] = highest;
  }

  bool full() const { return m_foundCount == kBestSplitsListed; }

  // Whether a split of the rank could come before the fifth found; every split
  // met later is later in the order of ties, so it must be strictly better.
  bool couldEnter(const Rank& bound) const {
    return !full() || bound > m_found[kBestSplitsListed - 1].rank;
  }

  void offer(const Rank& rank) {
    if (!couldEnter(rank)) return;
    std::size_t place = std::min(m_foundCount, kBestSplitsListed - 1);
    while (place > 0 && m_found[place - 1].rank < rank) {
      m_found[place] = m_found[place - 1];
      --place;
    }
    m_found[place] = {rank, m_columns};
    m_foundCount = std::min(m_foundCount + 1, kBestSplitsListed);
  }

  void visit(std::size_t j, std::int32_t budget, std::int64_t mean, double weight) {
    const SearchRow& row = m_rows[j];
    const int highestColumn =
        row.sameKindBefore < 0 ? kBombingColumns - 1 : m_columns[at(row.sameKindBefore)];
    int branches = 0;
    for (int c = highestColumn; c >= 0; --c) branches += row.columns[at(c)].cost <= budget;
    const double branchWeight = weight / branches;
    for (int c = highestColumn; c >= 0; --c) {
      const ColumnFigures& column = row.columns[at(c)];
      if (column.cost > budget) continue;
      m_columns[j] = c;
      const std::int32_t left = budget - column.cost;
      const std::int64_t rowsMean = mean + column.meanTenths;
      Rank bound{0, rowsMean + m_mostMean[(j + 1) * (at(m_force) + 1) + at(left)]};
      if (m_byChance) {
        addRow(j, column);
        bound.chance = chanceBound(j + 1, left);
      }
      const bool last = j + 1 == depths();
      if (last) {
        offer(bound);
      } else if (couldEnter(bound)) {
        visit(j + 1, left, rowsMean, branchWeight);
        if (j + 1 < kProgressDepth) continue;  // its own branches told their progress
      }
      if (j < kProgressDepth) report(branchWeight);
    }
  }

  void report(double weight) {
    m_done += weight;
    if (*m_progress) (*m_progress)(std::min(m_done, 1.0));
  }

  std::vector<SearchRow> m_rows;
  std::int32_t m_force;
  bool m_byChance;
  std::int32_t m_atLeast;
  std::vector<std::int64_t> m_mostMean;
  std::array<std::uint64_t, kTargetRows + 1> m_outcomes{};  // of the dice of rows j .. n - 1

  std::vector<std::int32_t> m_openHighest;
  std::size_t m_valueStride = 0;
  std::size_t m_budgetStride = 0;
  std::vector<std::uint64_t> m_bound;

  std::array<std::array<std::uint64_t, kMostRunTotal + 1>, kTargetRows + 1> m_partial{};
  std::array<std::int32_t, kTargetRows + 1> m_partialHighest{};
  std::array<int, kTargetRows> m_columns{};
  std::array<Found, kBestSplitsListed> m_found{};
  std::size_t m_foundCount = 0;

  const SplitProgress* m_progress = nullptr;
  double m_done = 0;
};

Split splitOf(const BombardmentSettings& settings, const std::array<std::int32_t, kTargetRows>& sf,
              std::int32_t force, const SplitAim& aim) {
  std::array<BombardmentTarget, kTargetRows> targets = settings.targets;
  Split split;
  split.SF = sf;
  split.spare = force;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    targets[row].SF = sf[row];
    split.spare -= sf[row];
  }
  split.run = exactBombardmentOdds(targets, settings.allowFactoryDestruction)[0];
  if (aim.atLeast) {
    const RunDistribution run = RunDistribution::ofRun(targets, settings.allowFactoryDestruction);
    split.atLeast = distributionOf(run, aim.figure).atLeast(*aim.atLeast);
  }
  return split;
}

// The columns of the searched rows, by depth, in the order of their family's listed member.
std::array<int, kTargetRows> listedMember(const std::vector<SearchRow>& rows,
                                          std::array<int, kTargetRows> columns) {
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (std::size_t later = j + 1; later < rows.size(); ++later) {
      if (rows[later].kind == rows[j].kind && columns[later] > columns[j]) {
        std::swap(columns[later], columns[j]);
      }
    }
  }
  return columns;
}

}  // namespace

FigureDistribution distributionOf(const RunDistribution& run, SplitFigure figure) {
  switch (figure) {
    case SplitFigure::points: return run.points();
    case SplitFigure::factories: return run.factories();
    case SplitFigure::total: return run.total();
  }
  return run.total();
}

bool hasFactories(const BombardmentTarget& target) { return target.Fac > 0; }

std::int32_t splitForce(const std::array<BombardmentTarget, kTargetRows>& targets) {
  std::int32_t force = 0;
  for (const BombardmentTarget& target : targets) force += target.SF;
  return force;
}

BestSplits findBestSplits(const BombardmentSettings& settings, const SplitAim& aim,
                          const SplitProgress& progress) {
  BestSplits answer;
  answer.force = splitForce(settings.targets);
  SplitSearch search(settings, aim, answer.force);
  search.run(progress);

  const std::vector<SearchRow>& rows = search.rows();
  std::array<int, kTargetRows> givenColumns{};
  std::array<std::int32_t, kTargetRows> givenSF{};
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    givenSF[row] = bombingColumnStart(bombingColumn(settings.targets[row].SF));
  }
  for (std::size_t j = 0; j < rows.size(); ++j) {
    givenColumns[j] = bombingColumn(settings.targets[rows[j].target].SF);
  }
  const std::array<int, kTargetRows> givenFamily = listedMember(rows, givenColumns);
  answer.asGiven = splitOf(settings, givenSF, answer.force, aim);

  for (const Found& found : search.found()) {
    if (found.columns == givenFamily) {
      answer.asGivenPlace = answer.best.size();
      answer.best.push_back(answer.asGiven);
      continue;
    }
    std::array<std::int32_t, kTargetRows> sf{};
    for (std::size_t j = 0; j < rows.size(); ++j) {
      sf[rows[j].target] = bombingColumnStart(found.columns[j]);
    }
    answer.best.push_back(splitOf(settings, sf, answer.force, aim));
  }
  return answer;
}

std::int32_t mostAnySplitDestroys(const BombardmentSettings& settings, SplitFigure figure) {
  const std::int32_t force = splitForce(settings.targets);
  const std::vector<SearchRow> rows = searchRows(settings, figure);
  const std::vector<std::int64_t> most =
      mostOfOpenRows(rows, force, [](const ColumnFigures& c) { return std::int64_t{c.highest}; });
  return static_cast<std::int32_t>(most[at(force)]);
}

}  // namespace quellstone
