/*
 * Makes the tick marks and shared words of the page's charts as JSON. For an axis that fits its
 * data, a helper first picks the finest step of 1, 2 or 5 times a power of ten that leaves few
 * enough steps, and the ticks are then laid at its multiples. Nothing is kept between calls.
 */
#include "chart_axes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "figure_texts.h"

namespace quellstone::report {
namespace {

constexpr std::array<double, 5> kChanceTicks{0.0, 0.25, 0.5, 0.75, 1.0};

// The words of a comparison's setups: the one as set, and the one pinned.
constexpr std::string_view kSetupAsSet = "B, as set";
constexpr std::string_view kPinnedSetup = "A, pinned";

constexpr std::array<int, 3> kStepDigits{1, 2, 5};
constexpr int kMostValueSteps = 8;
constexpr int kMostChanceSteps = 4;
// An axis of chances steps by whole tenths of a percent, so that its ticks are exact.
constexpr int kThousandths = 1000;

// The division drops the remainder and so counts whole steps: a range of 87 gives 17 steps of 5
// but 8 of 10, so 10 is chosen. A range of 0 gives 1.
int valueStep(int range) {
  for (int power = 1;; power *= 10) {
    for (const int digit : kStepDigits) {
      if (range / (digit * power) <= kMostValueSteps) return digit * power;
    }
  }
}

// For a highest of 0.152, four steps of 20 thousandths reach only 80, four of 50 reach 200, so the
// step is 50, or 5 %.
int chanceStepInThousandths(double highest) {
  for (int power = 1; power < kThousandths; power *= 10) {
    for (const int digit : kStepDigits) {
      if (highest * kThousandths <= kMostChanceSteps * digit * power) return digit * power;
    }
  }
  return kThousandths / 2;
}

}  // namespace

Json chanceTicksJson() {
  Json ticks = Json::array();
  for (const double chance : kChanceTicks) {
    ticks.push_back({{"chance", chance}, {"text", chanceText(chance, Telling::axis)}});
  }
  return ticks;
}

Json chanceTicksUpTo(double highest) {
  const int step = chanceStepInThousandths(highest);
  const Telling telling = step < kThousandths / 100 ? Telling::chart : Telling::axis;
  // At least one step, so that a highest of 0 still gives an axis with two ends.
  const int steps = std::max(1, static_cast<int>(std::ceil(highest * kThousandths / step)));
  Json ticks = Json::array();
  for (int i = 0; i <= steps; ++i) {
    const double chance = static_cast<double>(i * step) / kThousandths;
    ticks.push_back({{"chance", chance}, {"text", chanceText(chance, telling)}});
  }
  return ticks;
}

Json valueTicksJson(int lowest, int highest) {
  const int step = valueStep(highest - lowest);
  Json ticks = Json::array();
  // Rounds lowest up to a multiple of the step, as 7 with step 5 becomes 10; this relies on lowest
  // not being negative.
  for (int k = (lowest + step - 1) / step * step; k <= highest; k += step) {
    ticks.push_back({{"k", k}, {"text", std::to_string(k)}});
  }
  return ticks;
}

Json comparedSetupsJson() {
  return {{{"key", "setup"}, {"label", kSetupAsSet}}, {{"key", "pinned"}, {"label", kPinnedSetup}}};
}

std::string pinnedNote(const std::string& pinnedText) { return " (A " + pinnedText + ")"; }

}  // namespace quellstone::report
