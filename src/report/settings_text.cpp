/*
 * Writes a setup as a command line, as label and value lines for people or the clipboard, and as
 * JSON. Values come from each flag's show, so the forms cannot disagree on how a value is told.
 * The command line walks every value flag and drops those that written refuses; the other forms
 * take their settings from listedSettings, which keeps the flags with a label.
 */
#include "settings_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "link.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// Flags that stand at their defaults are written too, so the command spells out the whole setup
// and does not lean on what the defaults are.
bool written(const ValueFlag& flag, const Request& request) {
  if (flag.name == kSeedFlag) return request.setup.seed.has_value();
  // The sweep plays every CV and refuses one given beside it.
  if (flag.name == kCvFlag) return !request.sweepCombatValue;
  return true;
}

void addSettingRows(TextTable& table, const Setup& setup, bool sweep) {
  for (const ValueFlag* flag : listedSettings(setup, sweep)) {
    table.addRow({"  " + std::string(flag->label), flag->show(setup)});
  }
}

}  // namespace

std::string commandLineText(const Request& request) {
  const Setup& setup = request.setup;
  std::string text = std::string(kProgramName) + " " + std::string(commandName(setup.command));
  for (const ValueFlag& flag : valueFlags(setup.command)) {
    if (!written(flag, request)) continue;
    text.append(" ").append(flag.name).append(" ").append(flag.show(setup));
  }
  if (request.sweepCombatValue) {
    text.append(" ").append(kSweepFlag).append(" ").append(kSweepNames[0]);
  }
  if (request.show)
    text.append(" ").append(kShowFlag).append(" ").append(runChoiceText(*request.show));
  // The settings' words hold "&", which a shell would take for its own.
  if (request.versus) {
    text.append(" ").append(kVersusFlag).append(" '");
    // B is told by what it changes from the setup, so this part has its meaning only together with
    // the flags written before it.
    text.append(changedSettings(setup, *request.versus)).append("'");
  }
  return text;
}

std::vector<const ValueFlag*> listedSettings(const Setup& setup, bool sweep) {
  std::vector<const ValueFlag*> flags;
  for (const ValueFlag& flag : valueFlags(setup.command)) {
    if (flag.label.empty()) continue;
    if (sweep && flag.name == kCvFlag) continue;
    flags.push_back(&flag);
  }
  return flags;
}

std::string settingKey(const ValueFlag& flag) {
  std::string key(parameterName(flag));
  // parameterName has already dropped the leading dashes, so only the inner ones are left to
  // replace: "--active-nf" is "active-nf" here.
  std::replace(key.begin(), key.end(), '-', '_');
  return key;
}

void printSettings(TextOut& out, const Setup& setup, bool sweep) {
  TextTable table({Align::left, Align::left});
  addSettingRows(table, setup, sweep);
  table.print(out);
}

void printTargetRowsAndSettings(TextOut& out, const Setup& setup) {
  TextTable table({Align::left, Align::left});
  for (const RowColumn& column : kTargetRowColumns) {
    // The flags are looked up under Command::bomb whatever the setup's own command, so this is for
    // bombardment setups only.
    table.addRow(
        {"  " + std::string(column.title), valueFlag(Command::bomb, column.flag)->show(setup)});
  }
  // The settings join the same table, so that their values line up with the lists above.
  addSettingRows(table, setup, false);
  table.print(out);
}

void printCopyHeading(TextOut& out, std::string_view simulator, const Setup& setup) {
  out << "Quellstone Simulator: " << simulator << '\n';
  printCells(out, {"Runs", std::to_string(runsOf(setup))}, '\t');
  printCells(out, {"Seed", std::to_string(setup.seed.value_or(0))}, '\t');
  for (const ValueFlag* flag : listedSettings(setup)) {
    printCells(out, {std::string(flag->label), flag->show(setup)}, '\t');
  }
  out << '\n';
}

void printCopyCommand(TextOut& out, const Setup& setup) {
  out << '\n' << commandLineText(requestOf(setup)) << '\n';
}

Json settingsJson(const Setup& setup, bool sweep) {
  Json settings = Json::object();
  for (const ValueFlag* flag : listedSettings(setup, sweep)) {
    const std::string value = flag->show(setup);
    // The full 64-bit range excludes no number by size, so the test is whether the whole text
    // reads as one. "-1" becomes the JSON number -1, while "2,1,1" stops at its first comma and
    // stays a string.
    const auto number = wholeNumber(value, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());
    settings[settingKey(*flag)] = number ? Json(*number) : Json(value);
  }
  return settings;
}

}  // namespace quellstone::report
