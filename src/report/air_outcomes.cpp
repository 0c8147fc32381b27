/*
 * Derives a side's captions, legend and figures from the shared outcome table, reaching each
 * counter through the side's member pointer so that both sides use the same code.
 */
#include "air_outcomes.h"

namespace quellstone::report {

Json airSidesJson() {
  Json sides = Json::array();
  for (const AirSide& side : kAirSides) {
    sides.push_back({{"key", side.key}, {"caption", side.names.aircraft}});
  }
  return sides;
}

std::string outcomeKey(const AirSide& side) {
  std::string key(side.names.name);
  for (const OutcomeRow& outcome : kOutcomeRows) {
    // The row's address tells the first one apart, which needs the loop to go by reference.
    key.append(&outcome == kOutcomeRows.data() ? ": " : ", ")
        .append(kTallyNames[outcome.*side.counter])
        .append(" ")
        .append(outcome.label);
  }
  return key;
}

std::int32_t AirFigure::count(const AirCombatTallies& tallies) const {
  std::int32_t sum = 0;
  for (const TallyIndex counter : counters) {
    // kNoTally only fills the second place of a figure with one counter.
    if (counter != kNoTally) sum += tally(tallies, counter);
  }
  return sum;
}

std::vector<AirFigure> airFigures(const AirSide& side) {
  std::vector<AirFigure> figures;
  for (const OutcomeRow& outcome : kOutcomeRows) {
    const TallyIndex counter = outcome.*side.counter;
    figures.push_back({kTallyNames[counter], outcome.label, {counter, kNoTally}});
  }
  // Relies on the first two rows being those that destroy the aircraft: for the active side it
  // adds kAX2 and kAX1.
  figures.push_back({side.destroyed,
                     kDestroyedLabel,
                     {kOutcomeRows[0].*side.counter, kOutcomeRows[1].*side.counter}});
  return figures;
}

std::vector<AirFigure> airFigures() {
  std::vector<AirFigure> figures;
  for (const AirSide& side : kAirSides) {
    for (const AirFigure& figure : airFigures(side)) figures.push_back(figure);
  }
  return figures;
}

}  // namespace quellstone::report
