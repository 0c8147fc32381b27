/*
 * Picks the report that the options call for, plays a series first where it needs one, and gathers
 * the whole text in memory before any reaches the stream.
 */
#include "print_results.h"

#include <cstdint>

#include "air_output.h"
#include "bomb_distribution.h"
#include "bomb_output.h"
#include "series.h"
#include "text_out.h"

namespace quellstone::cli {

using namespace report;

namespace {

void writeResults(const SimOptions& options, TextOut& out) {
  if (!options.playSeries) return printBombDistribution(out, options);
  // Chosen only past the early return, since the distribution plays no series.
  const std::uint32_t seed = chooseSeed(options);
  if (options.command == Command::air) {
    printAirCombat(out, options, playAirCombat(options, seed));
  } else {
    printBombardment(out, options, playBombardment(options, seed));
  }
}

}  // namespace

void printResults(const SimOptions& options, std::ostream& out) {
  TextOut text;
  writeResults(options, text);
  out << text.str();
}

}  // namespace quellstone::cli
