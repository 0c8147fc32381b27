#include "chart_axes.h"

#include <array>

#include "figure_texts.h"

namespace quellstone::report {
namespace {

constexpr std::array<double, 5> kChanceTicks{0.0, 0.25, 0.5, 0.75, 1.0};

}  // namespace

Json chanceTicksJson() {
  Json ticks = Json::array();
  for (const double chance : kChanceTicks) {
    ticks.push_back({{"chance", chance}, {"text", chanceText(chance, Telling::axis)}});
  }
  return ticks;
}

}  // namespace quellstone::report
