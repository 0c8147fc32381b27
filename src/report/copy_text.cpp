/*
 * Builds the clipboard text of an air or a bombardment series in a string stream: heading, header
 * line, result lines, then the command. Heading and command are both written from a SimOptions,
 * which the air side fills from its result and the bombardment side is handed. The append helpers
 * add a fixed number of cells per figure, which keeps each line in step with its header.
 */
#include "copy_text.h"

#include <sstream>
#include <vector>

#include "command_text.h"
#include "figures.h"
#include "report_common.h"
#include "result_notes.h"

namespace quellstone::report {
namespace {

// The tab goes before each cell but the first, so empty cells still hold their column.
void printLine(std::ostream& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) out << (i > 0 ? "\t" : "") << cells[i];
  out << '\n';
}

void printHeading(std::ostream& out, const char* simulator, const SimOptions& options,
                  std::int32_t runs, std::uint32_t seed) {
  out << "Quellstone Simulator: " << simulator << '\n';
  printLine(out, {"Runs", std::to_string(runs)});
  printLine(out, {"Seed", std::to_string(seed)});
  for (const ValueFlag* flag : listedSettings(options)) {
    printLine(out, {std::string(flag->label), flag->show(options)});
  }
  out << '\n';
}

void printCommand(std::ostream& out, const SimOptions& options) {
  out << '\n' << commandLineText(options) << '\n';
}

void append(std::vector<std::string>& line, const FigureTexts& figure) {
  line.insert(line.end(), {figure.sampled, figure.margin, figure.exact});
}

// Adds four cells, the count and its three texts, to match one side's four header columns. The
// exact odds are dereferenced without a check, so the caller must supply them.
void appendShare(std::vector<std::string>& line, const AirSeriesResult& result, TallyIndex index) {
  const std::int32_t count = tally(result.tallies, index);
  line.push_back(std::to_string(count));
  append(line, shareTexts(count, result.settings.runs, result.exact->probability(index)));
}

// The two empty cells stand in for margin and exact value; without them the inactive side's sum
// would slip under the active side's margin.
void appendChecksum(std::vector<std::string>& line, std::int32_t sum, std::int32_t runs) {
  line.insert(line.end(), {std::to_string(sum), fixedText(100 * perRun(sum, runs), 2), "", ""});
}

bool shown(const SimOptions& options, const BombFigure& figure) {
  return !figure.isTotal || options.bomb.includeRepairCost;
}

void appendFigures(std::vector<std::string>& line, const SimOptions& options,
                   const BombSeriesResult& result, std::size_t slot) {
  for (const BombFigure& figure : kBombFigures) {
    if (!shown(options, figure)) {
      // Three cells, as append would add, so the next figure stays under its own title.
      line.insert(line.end(), {"-", "", ""});
      continue;
    }
    append(line, meanTexts((result.state.*figure.sums)[slot], result.state.Runs,
                           result.exact[slot].*figure.odds));
  }
}

}  // namespace

std::string airCopyText(const AirSeriesResult& result) {
  // The seed is copied too, because commandLineText leaves out --seed when the options hold none.
  SimOptions options;
  options.command = Command::air;
  options.air = result.settings;
  options.seed = result.seed;
  std::ostringstream out;
  printHeading(out, "air combat", options, result.settings.runs, result.seed);
  printLine(out, {"Result", "Active side", "%", "±95 %", "exact %", "Inactive side", "%", "±95 %",
                  "exact %"});
  for (const OutcomeRow& outcome : kOutcomeRows) {
    std::vector<std::string> line{outcome.label};
    appendShare(line, result, outcome.active);
    appendShare(line, result, outcome.inactive);
    printLine(out, line);
  }
  std::vector<std::string> checksum{"Checksum"};
  appendChecksum(checksum, result.tallies.activeSum(), result.settings.runs);
  appendChecksum(checksum, result.tallies.inactiveSum(), result.settings.runs);
  printLine(out, checksum);
  printCommand(out, options);
  return out.str();
}

std::string bombCopyText(const SimOptions& options, const BombSeriesResult& result) {
  std::ostringstream out;
  printHeading(out, "strategic bombardment", options, result.state.Runs, result.seed);
  std::vector<std::string> header{"Row", "SF", "Fac", "Intercepted"};
  for (const BombFigure& figure : kBombFigures)
    header.insert(header.end(), {figure.name, "±95 %", "exact"});
  printLine(out, header);
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const BombardmentTarget& target = result.state.targets[row - 1];
    std::vector<std::string> line{std::to_string(row), std::to_string(target.SF),
                                  std::to_string(target.Fac), target.Intercepted ? "yes" : "no"};
    appendFigures(line, options, result, row);
    printLine(out, line);
  }
  std::vector<std::string> total{"Total", "", "", ""};
  // Slot 0 holds the totals; the target rows above use their own numbers as slots.
  appendFigures(total, options, result, 0);
  printLine(out, total);
  // The command takes its seed from the options, the heading from the result, so the two must
  // agree for the command to replay this series.
  printCommand(out, options);
  return out.str();
}

}  // namespace quellstone::report
