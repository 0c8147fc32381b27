#include "simulator.h"

#include "command_line.h"
#include "flags.h"
#include "print_results.h"

namespace quellstone::cli {

int runSimulator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedCommandLine parsed = parseCommandLine(args);
  if (!parsed.request) {
    if (!parsed.error.empty()) err << parsed.error << '\n';
    out << parsed.output;
    return parsed.exitCode;
  }
  printResults(*parsed.request, out);
  if (!out.flush()) {
    err << report::kProgramName << ": could not write the results\n";
    return kExitOutputFailed;
  }
  return 0;
}

}  // namespace quellstone::cli
