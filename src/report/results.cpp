/*
 * Picks one seed for the call, plays the command's series with it and prints the result to the
 * given stream; a command other than air is played as a bombardment.
 */
#include "results.h"

#include <cstdint>

#include "air_report.h"
#include "bomb_report.h"
#include "series.h"

namespace quellstone::report {

void printResults(const SimOptions& options, std::ostream& out) {
  const std::uint32_t seed = chooseSeed(options);
  if (options.command == Command::air) {
    printAirCombat(out, options, playAirCombat(options, seed));
  } else {
    printBombardment(out, options, playBombardment(options, seed));
  }
}

}  // namespace quellstone::report
