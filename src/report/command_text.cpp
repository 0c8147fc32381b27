/*
 * Rebuilds a command line by walking the command's flag table in order and writing each flag that
 * applies with the value its show gives for the options.
 */
#include "command_text.h"

#include "flags.h"

namespace quellstone::report {
namespace {

bool written(const ValueFlag& flag, const SimOptions& options) {
  if (flag.name == "--seed") return options.seed.has_value();
  if (flag.name == "--sweep") return options.sweepCombatValue;
  // The sweep plays every CV and refuses one given beside it.
  if (flag.name == "--cv") return !options.sweepCombatValue;
  // A flag without a rule above is written whatever its value.
  return true;
}

}  // namespace

std::string commandLineText(const SimOptions& options) {
  std::string text = options.command == Command::air ? "quellstone-sim air" : "quellstone-sim bomb";
  for (const ValueFlag& flag : valueFlags(options.command)) {
    if (!written(flag, options)) continue;
    text.append(" ").append(flag.name).append(" ").append(flag.show(options));
  }
  return text;
}

}  // namespace quellstone::report
