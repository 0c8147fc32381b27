#include "simulator.h"

#include <string_view>

#include "command_line.h"
#include "flags.h"
#include "input_file.h"
#include "print_results.h"

namespace quellstone::cli {

namespace {

// The exit code once the output is out, or kExitOutputFailed with a line on
// `err` where it could not all be written.
int written(std::ostream& out, std::ostream& err, std::string_view what, int exitCode) {
  if (out.flush()) return exitCode;
  err << report::kProgramName << ": could not write " << what << '\n';
  return kExitOutputFailed;
}

}  // namespace

int runSimulator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  ParsedCommandLine parsed = parseCommandLine(args);
  if (!parsed.request) {
    if (!parsed.error.empty()) err << parsed.error << '\n';
    if (parsed.output.empty()) return parsed.exitCode;
    out << parsed.output;
    return written(out, err, "the output", parsed.exitCode);
  }
  if (parsed.inputPath) {
    if (const auto problem = takeInput(parsed, readInputFile(*parsed.inputPath, in))) {
      err << *problem << '\n';
      return kExitBadInput;
    }
  }
  printResults(*parsed.request, out);
  return written(out, err, "the results", 0);
}

}  // namespace quellstone::cli
