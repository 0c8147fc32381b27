#include "chart_axes.h"

#include <array>

#include "figure_texts.h"

namespace quellstone::report {
namespace {

constexpr std::array<double, 5> kChanceTicks{0.0, 0.25, 0.5, 0.75, 1.0};

// The words of a comparison's setups: the one as set, and the one pinned.
constexpr std::string_view kSetupAsSet = "B, as set";
constexpr std::string_view kPinnedSetup = "A, pinned";

}  // namespace

Json chanceTicksJson() {
  Json ticks = Json::array();
  for (const double chance : kChanceTicks) {
    ticks.push_back({{"chance", chance}, {"text", chanceText(chance, Telling::axis)}});
  }
  return ticks;
}

Json comparedSetupsJson() {
  return {{{"key", "setup"}, {"label", kSetupAsSet}}, {{"key", "pinned"}, {"label", kPinnedSetup}}};
}

std::string pinnedNote(const std::string& pinnedText) { return " (A " + pinnedText + ")"; }

}  // namespace quellstone::report
