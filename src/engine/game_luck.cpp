#include "game_luck.h"

#if defined(__x86_64__) || defined(__i386__)
#define QUELLSTONE_X86 1
#endif

#include <algorithm>
#include <cstring>
#include <limits>

namespace quellstone {
namespace {

constexpr std::size_t at(int k) { return static_cast<std::size_t>(k); }

// A chance below this is one a double holds only with fewer digits, if at all.
constexpr double kLeastHeldChance = std::numeric_limits<double>::min();

constexpr std::size_t kFamilies = 4;

constexpr std::size_t indexOf(LuckFamily family) { return static_cast<std::size_t>(family); }
constexpr std::size_t indexOf(LuckMeasure measure) { return static_cast<std::size_t>(measure); }

using detail::kSumBlock;
using detail::SumTap;

// kLanes chances in the compiler's generic vectors: two with SSE2 on x86-64,
// SIMD128 in WebAssembly or NEON, four with AVX2. No target fuses a multiply
// with an add here, so every one rounds alike, to the same last digit.
template <std::size_t kLanes>
struct Lanes {
  // typedef, not using: GCC drops a vector_size that depends on a template parameter from an alias.
  typedef double Chances __attribute__((vector_size(8 * kLanes)));
};

// Each block of new chances summed in registers over the term's taps in
// turn, from the sum's chances between margins of zeros. Always inlined, so
// that a caller built for a wider instruction set compiles the loop with it.
template <std::size_t kLanes>
[[gnu::always_inline]] inline void convolveInBlocks(const double* padded, std::size_t span,
                                                    std::span<const SumTap> taps, std::size_t width,
                                                    double* into) {
  using Chances = typename Lanes<kLanes>::Chances;
  constexpr std::size_t kVectors = kSumBlock / kLanes;
  for (std::size_t block = 0; block < width; block += kSumBlock) {
    Chances sums[kVectors] = {};
    for (const SumTap& tap : taps) {
      const double* from = padded + span + block - tap.offset;
      const Chances chance = Chances{} + tap.chance;
      for (std::size_t v = 0; v < kVectors; ++v) {
        Chances values;
        std::memcpy(&values, from + kLanes * v, sizeof values);
        sums[v] += values * chance;
      }
    }
    std::memcpy(into + block, sums, sizeof sums);
  }
}

using Convolution = void (*)(const double* padded, std::size_t span, std::span<const SumTap> taps,
                             std::size_t width, double* into);

void convolveInPairs(const double* padded, std::size_t span, std::span<const SumTap> taps,
                     std::size_t width, double* into) {
  convolveInBlocks<2>(padded, span, taps, width, into);
}

#ifdef QUELLSTONE_X86
[[gnu::target("avx2")]] void convolveInQuads(const double* padded, std::size_t span,
                                             std::span<const SumTap> taps, std::size_t width,
                                             double* into) {
  convolveInBlocks<4>(padded, span, taps, width, into);
}
#endif

Convolution widestConvolution() {
#ifdef QUELLSTONE_X86
  if (__builtin_cpu_supports("avx2")) return convolveInQuads;
#endif
  return convolveInPairs;
}

bool isAircraftMeasure(LuckMeasure measure) {
  return indexOf(measure) < kAircraftMeasureValues.size();
}

// One event's part of a figure: its chance of each value from 0, the value it
// took and its mean.
struct EventTerm {
  std::array<double, kMostRunTotal + 1> chances{};
  int highest = 0;
  int actual = 0;
  double mean = 0;

  std::span<const double> values() const { return std::span(chances).first(at(highest) + 1); }
};

// ---- Air combats

// The side's own counters, AX2 .. AC or DX2 .. DC, in the order of the
// measures' values.
void aircraftTerm(const AirCombatOdds& odds, bool activeSide, TallyIndex ended, LuckMeasure measure,
                  EventTerm& term) {
  const auto& values = kAircraftMeasureValues[indexOf(measure)];
  const std::size_t first = activeSide ? 0 : kSideCounters;
  term = EventTerm{};
  for (std::size_t counter = 0; counter < kSideCounters; ++counter) {
    const double chance = odds.probability(static_cast<TallyIndex>(first + counter));
    term.chances[at(values[counter])] += chance;
    term.mean += values[counter] * chance;
    term.highest = std::max(term.highest, values[counter]);
  }
  term.actual = values[sideOffset(ended)];
}

// ---- Raids

RunFigure raidFigure(LuckMeasure measure) {
  switch (measure) {
    case LuckMeasure::factories: return RunFigure::factories;
    case LuckMeasure::total: return RunFigure::total;
    default: return RunFigure::points;
  }
}

void raidTerm(const RaidEvent& event, LuckMeasure measure, EventTerm& term) {
  const RunFigure raid = raidFigure(measure);
  const FigureDistribution figure = FigureDistribution::ofRun(
      event.settings.targets, event.settings.allowFactoryDestruction, raid);
  term = EventTerm{};
  term.highest = figure.highest();
  for (int k = 0; k <= term.highest; ++k) term.chances[at(k)] = figure.probability(k);
  term.mean = figure.mean();
  term.actual = figureOfDamage(raid, {event.points, event.factories});
}

LuckFamily raidFamily(const RaidEvent& event) {
  return event.mineBombers ? LuckFamily::myRaids : LuckFamily::theirRaids;
}

// ---- The figures a game has

// The most that one event adds to a measure.
int mostPerEvent(LuckMeasure measure) {
  if (isAircraftMeasure(measure)) {
    const auto& values = kAircraftMeasureValues[indexOf(measure)];
    return *std::max_element(values.begin(), values.end());
  }
  switch (measure) {
    case LuckMeasure::factories: return kMostRunFactories;
    case LuckMeasure::total: return kMostRunTotal;
    default: return kMostRunPoints;
  }
}

struct Families {
  std::array<int, kFamilies> events{};
  std::array<bool, kFamilies> repairCost{true, true, true, true};  // in each of its raids
};

Families familiesOf(std::span<const GameEvent> events) {
  Families families;
  for (const GameEvent& event : events) {
    if (const auto* raid = std::get_if<RaidEvent>(&event)) {
      const std::size_t family = indexOf(raidFamily(*raid));
      ++families.events[family];
      families.repairCost[family] = families.repairCost[family] && raid->settings.includeRepairCost;
    } else {
      ++families.events[indexOf(LuckFamily::myAircraft)];
      ++families.events[indexOf(LuckFamily::theirAircraft)];
    }
  }
  return families;
}

bool hasFigure(const Families& families, const LuckFigure& figure) {
  const std::size_t family = indexOf(figure.family);
  return families.events[family] > 0 &&
         (figure.measure != LuckMeasure::total || families.repairCost[family]);
}

void addTerm(FigureLuck& figure, const EventTerm& term) {
  figure.distribution.add(term.values());
  figure.actual += term.actual;
  figure.expected += term.mean;
}

void addAirCombat(const AirCombatEvent& event, std::vector<FigureLuck>& figures) {
  const AirCombatOdds odds = exactAirCombatOdds(event.settings);
  EventTerm term;
  for (FigureLuck& figure : figures) {
    const LuckFigure& kind = kLuckFigures[figure.figure];
    if (!isAircraftMeasure(kind.measure)) continue;
    const bool activeAircraft = event.mineActive == (kind.family == LuckFamily::myAircraft);
    aircraftTerm(odds, activeAircraft, activeAircraft ? event.activeEnded : event.inactiveEnded,
                 kind.measure, term);
    addTerm(figure, term);
  }
}

void addRaid(const RaidEvent& event, std::vector<FigureLuck>& figures) {
  EventTerm term;
  for (FigureLuck& figure : figures) {
    const LuckFigure& kind = kLuckFigures[figure.figure];
    if (kind.family != raidFamily(event)) continue;
    raidTerm(event, kind.measure, term);
    addTerm(figure, term);
  }
}

void tellWhereItStands(FigureLuck& figure) {
  const SumDistribution& sum = figure.distribution;
  const int actual = figure.actual;
  figure.atMost = sum.atMost(actual);
  figure.atLeast = sum.atLeast(actual);
  const double worseSide =
      kLuckFigures[figure.figure].fewerIsWorse ? sum.atMost(actual - 1) : sum.atLeast(actual + 1);
  figure.worse = std::min(worseSide + sum.probability(actual) / 2, 1.0);
}

}  // namespace

bool outcomeHasChance(const AirCombatEvent& event) {
  const bool countersOfTheirSides =
      event.activeEnded <= kAC && event.inactiveEnded > kAC && event.inactiveEnded != kNoTally;
  return countersOfTheirSides &&
         exactAirCombatJointOdds(event.settings).numerator(event.activeEnded, event.inactiveEnded) >
             0;
}

bool outcomeHasChance(const RaidEvent& event) {
  return RunDistribution::canDestroy(event.settings.targets, event.settings.allowFactoryDestruction,
                                     event.points, event.factories);
}

SumDistribution::SumDistribution(int most)
    : m_chances(at(most) + 1 + kSumBlock, 0.0),
      m_padded(at(most) + 1 + 2 * at(kMostTermValue) + kSumBlock, 0.0) {
  m_chances[0] = 1.0;
}

double SumDistribution::probability(int k) const {
  return k < m_lowest || k > m_highest ? 0.0 : m_chances[at(k)];
}

// Each side is summed from its own end, so that a small chance keeps its
// digits; the rounding of a whole sum may pass 1 by a last digit, a chance may not.
// Beyond either end the chance is certain: no rounding of the sum says otherwise.
double SumDistribution::atMost(int k) const {
  if (k >= m_highest) return 1.0;
  double sum = 0;
  for (int j = m_lowest; j <= std::min(k, m_highest); ++j) sum += m_chances[at(j)];
  return std::min(sum, 1.0);
}

double SumDistribution::atLeast(int k) const {
  if (k <= m_lowest) return 1.0;
  double sum = 0;
  for (int j = m_highest; j >= std::max(k, m_lowest); --j) sum += m_chances[at(j)];
  return std::min(sum, 1.0);
}

// Direct convolution: every product of chances is positive, so each value's
// chance keeps its relative precision however small it is, as a transform's
// rounding noise would not. A block of the new chances is summed in registers
// over the term's values in turn.
void SumDistribution::add(std::span<const double> chances) {
  std::size_t taps = 0;
  std::size_t first = chances.size();
  for (std::size_t j = 0; j < chances.size(); ++j) {
    if (chances[j] == 0) continue;
    first = std::min(first, j);
    m_taps[taps++] = {j - first, chances[j]};
  }
  const std::size_t span = m_taps[taps - 1].offset;
  const std::size_t width = at(m_highest - m_lowest + 1);
  const std::size_t newWidth = width + span;
  // The sum's chances between margins of zeros as wide as the term, and a block.
  const auto padded = m_padded.begin();
  std::fill(padded, padded + static_cast<std::ptrdiff_t>(span), 0.0);
  std::copy_n(m_chances.begin() + m_lowest, width, padded + static_cast<std::ptrdiff_t>(span));
  std::fill(padded + static_cast<std::ptrdiff_t>(span + width),
            padded + static_cast<std::ptrdiff_t>(2 * span + width + kSumBlock), 0.0);
  const std::size_t lowest = at(m_lowest) + first;
  static const Convolution convolve = widestConvolution();
  convolve(m_padded.data(), span, std::span(m_taps).first(taps), newWidth,
           m_chances.data() + lowest);
  m_lowest = static_cast<int>(lowest);
  m_highest = static_cast<int>(lowest + newWidth) - 1;
  while (m_lowest < m_highest && m_chances[at(m_lowest)] < kLeastHeldChance) ++m_lowest;
  while (m_highest > m_lowest && m_chances[at(m_highest)] < kLeastHeldChance) --m_highest;
}

std::vector<FigureLuck> gameLuck(std::span<const GameEvent> events) {
  const Families families = familiesOf(events);
  std::vector<FigureLuck> figures;
  for (std::size_t f = 0; f < kLuckFigures.size(); ++f) {
    const LuckFigure& kind = kLuckFigures[f];
    if (!hasFigure(families, kind)) continue;
    const int count = families.events[indexOf(kind.family)];
    FigureLuck figure;
    figure.figure = f;
    figure.events = count;
    figure.distribution = SumDistribution(count * mostPerEvent(kind.measure));
    figures.push_back(std::move(figure));
  }
  for (const GameEvent& event : events) {
    if (const auto* raid = std::get_if<RaidEvent>(&event)) {
      addRaid(*raid, figures);
    } else {
      addAirCombat(std::get<AirCombatEvent>(event), figures);
    }
  }
  for (FigureLuck& figure : figures) tellWhereItStands(figure);
  return figures;
}

}  // namespace quellstone
