#include "simulator.h"

#include "air_report.h"
#include "bomb_report.h"
#include "command_line.h"
#include "series.h"

namespace quellstone::cli {

void printResults(const SimOptions& options, std::ostream& out) {
  const std::uint32_t seed = chooseSeed(options);
  if (options.command == Command::air) {
    printAirCombat(out, options, playAirCombat(options, seed));
  } else {
    printBombardment(out, options, playBombardment(options, seed));
  }
}

int runSimulator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedCommandLine parsed = parseCommandLine(args);
  if (!parsed.options) {
    if (!parsed.error.empty()) err << parsed.error << '\n';
    out << parsed.output;
    return parsed.exitCode;
  }
  printResults(*parsed.options, out);
  if (!out.flush()) {
    err << "quellstone-sim: could not write the results\n";
    return kExitOutputFailed;
  }
  return 0;
}

}  // namespace quellstone::cli
