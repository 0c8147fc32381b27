#include "print_results.h"

#include <cstdint>

#include "air_output.h"
#include "bomb_distribution.h"
#include "bomb_output.h"
#include "series.h"

namespace quellstone::cli {

using namespace report;

void printResults(const SimOptions& options, std::ostream& out) {
  if (!options.playSeries) return printBombDistribution(out, options);
  const std::uint32_t seed = chooseSeed(options);
  if (options.command == Command::air) {
    printAirCombat(out, options, playAirCombat(options, seed));
  } else {
    printBombardment(out, options, playBombardment(options, seed));
  }
}

}  // namespace quellstone::cli
