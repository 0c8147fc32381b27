/*
 * Writes the settings of a series in several forms and reads them from a link, by way of the flag
 * table: a flag's read changes the options and its show gives the text. readLink picks the command
 * and passes the query to readQuery, which goes pair by pair and collects problems without
 * stopping. In the other direction, settingFlags chooses what goes into a query and the form,
 * listedSettings what goes into reports, the clipboard and JSON, and written what goes on the
 * command line. The functions keep no state of their own between calls.
 */
#include "settings_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "text_table.h"

namespace quellstone::report {
namespace {

// ---- A link's query

std::vector<const ValueFlag*> queryFlags(Command command) {
  std::vector<const ValueFlag*> flags = settingFlags(command);
  // The command must have a seed flag: the functions that walk this list dereference its pointers
  // without a test for null.
  flags.push_back(valueFlag(command, kSeedFlag));
  return flags;
}

// Gives -1 for a character that is no hex digit, so percentDecoded tests for 0 or more before it
// combines two digits: "2C" is 2 * 16 + 12 = 44, the comma.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2C" becomes ","; a "%" not followed by two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
        hexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      // Skips the two digits, and the decoded character is not looked at again: "%2541" becomes
      // "%41", not "A".
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::string allowedParameters(Command command) {
  std::string text;
  for (const ValueFlag* flag : queryFlags(command)) {
    if (!text.empty()) text += ", ";
    text += parameterName(*flag);
  }
  return text;
}

const ValueFlag* flagNamed(Command command, std::string_view name) {
  for (const ValueFlag* flag : queryFlags(command)) {
    if (parameterName(*flag) == name) return flag;
  }
  return nullptr;
}

// A bad value leaves the default, even after an earlier good value of the same parameter.
void restoreDefault(const ValueFlag& flag, SimOptions& options) {
  if (flag.name == kSeedFlag) {
    options.seed.reset();
  } else {
    SimOptions defaults;
    defaults.command = options.command;
    flag.read(flag.show(defaults), options);
  }
}

void readParameter(std::string_view pair, QuerySettings& settings) {
  const std::size_t equals = pair.find('=');
  const std::string name = percentDecoded(pair.substr(0, equals));
  const bool hasValue = equals != std::string_view::npos;
  const std::string value = hasValue ? percentDecoded(pair.substr(equals + 1)) : "";
  const Command command = settings.options.command;
  const ValueFlag* flag = flagNamed(command, name);
  if (!flag) {
    // An unknown name changes no option; the message lists what this command takes, the seed
    // included.
    settings.problems.push_back({name, value,
                                 "unknown parameter " + inQuotes(name) +
                                     "; allowed parameters: " + allowedParameters(command)});
    return;
  }
  // "runs" alone is a missing value and does not reach the flag's reader; "runs=" reaches it with
  // an empty text.
  Problem problem = hasValue ? flag->read(value, settings.options) : Problem{"value missing"};
  if (!problem) return;
  restoreDefault(*flag, settings.options);
  settings.problems.push_back(
      {name, value, std::string(parameterName(*flag)) + ": " + valueProblemText(*flag, *problem)});
}

// ---- The command line

bool written(const ValueFlag& flag, const SimOptions& options) {
  if (flag.name == kSeedFlag) return options.seed.has_value();
  if (flag.name == kSweepFlag) return options.sweepCombatValue;
  // The sweep plays every CV and refuses one given beside it.
  if (flag.name == kCvFlag) return !options.sweepCombatValue;
  return true;
}

// ---- For people

void addSettingRows(TextTable& table, const SimOptions& options) {
  // The rows are added to the caller's table, so that they line up with rows already in it.
  for (const ValueFlag* flag : listedSettings(options)) {
    table.addRow({"  " + std::string(flag->label), flag->show(options)});
  }
}

// ---- The page's form

std::string_view kindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::number: return "number";
    case ValueKind::choice: return "choice";
    case ValueKind::onOff: return "switch";
    case ValueKind::numberList: return "numbers";
    case ValueKind::noYesList: return "switches";
  }
  return "";
}

Json wordsJson(std::span<const std::string_view> words) {
  // Starts as an array, so that a flag without words gives [] and not null.
  Json list = Json::array();
  for (const std::string_view word : words) list.push_back(word);
  return list;
}

Json rowsJson(Command command) {
  Json columns = Json::array();
  for (const RowColumn& column : kTargetRowColumns) {
    // The column's flag must belong to the command, as its pointer is dereferenced directly;
    // groupJson asks for these rows just for the target rows' group.
    columns.push_back(
        {{"name", parameterName(*valueFlag(command, column.flag))}, {"title", column.title}});
  }
  return {{"count", kTargetRows}, {"title", kRowTitle}, {"columns", columns}};
}

Json groupJson(Command command, const GroupInfo& group) {
  Json settings = Json::array();
  for (const ValueFlag* flag : settingFlags(command)) {
    if (flag->group == group.group) settings.push_back(parameterName(*flag));
  }
  // settingFlags leaves the seed out, so its group is found through the seed flag itself. A group
  // with neither settings nor the seed gives null before rowsJson is called, and settingsForm
  // drops it.
  const bool seed = valueFlag(command, kSeedFlag)->group == group.group;
  if (settings.empty() && !seed) return nullptr;
  return {{"name", group.name},
          {"legend", group.legend},
          {"settings", settings},
          {"seed", seed},
          {"rows", group.group == FlagGroup::targetRows ? rowsJson(command) : Json(nullptr)}};
}

// An empty name means that kFlagGroups has no entry for the group; settingsForm turns it into
// null.
std::string_view groupName(FlagGroup group) {
  for (const GroupInfo& info : kFlagGroups) {
    if (info.group == group) return info.name;
  }
  return {};
}

}  // namespace

// ---- A link's query

std::string_view parameterName(const ValueFlag& flag) { return flag.name.substr(2); }

std::vector<const ValueFlag*> settingFlags(Command command) {
  std::vector<const ValueFlag*> flags;
  for (const ValueFlag& flag : valueFlags(command)) {
    if (flag.name != kSeedFlag && flag.name != kSweepFlag) flags.push_back(&flag);
  }
  return flags;
}

std::string valueProblemText(const ValueFlag& flag, const std::string& problem) {
  return problem + "; allowed values: " + std::string(flag.allowed);
}

QuerySettings readQuery(Command command, std::string_view query) {
  QuerySettings settings;
  settings.options.command = command;
  while (!query.empty()) {
    const std::size_t amp = std::min(query.find('&'), query.size());
    // An empty pair, as in "cv=1&&runs=5" or after a leading "&", is skipped and is no problem.
    if (amp > 0) readParameter(query.substr(0, amp), settings);
    query.remove_prefix(std::min(amp + 1, query.size()));
  }
  return settings;
}

QuerySettings readLink(std::string_view tool, std::string_view query) {
  // The query stays encoded here: decoding it as a whole would turn a "%26" inside a value into a
  // separator.
  const std::string name = percentDecoded(tool);
  if (name.empty()) return readQuery(kCommandNames.front().command, query);
  if (const auto command = commandNamed(name)) return readQuery(*command, query);
  QuerySettings settings;
  // The options still hold the first command and its defaults, so the caller has settings to use
  // beside the problem.
  settings.options.command = kCommandNames.front().command;
  settings.problems.push_back({"tool", name, unknownCommandText(name)});
  return settings;
}

std::string canonicalQuery(const SimOptions& options) {
  std::string query;
  for (const ValueFlag* flag : settingFlags(options.command)) {
    if (!query.empty()) query += '&';
    query += parameterName(*flag);
    query += '=';
    query += flag->show(options);
  }
  if (options.seed) query += "&seed=" + std::to_string(*options.seed);
  return query;
}

// ---- The command line

std::string commandLineText(const SimOptions& options) {
  std::string text = std::string(kProgramName) + " " + std::string(commandName(options.command));
  for (const ValueFlag& flag : valueFlags(options.command)) {
    if (!written(flag, options)) continue;
    text.append(" ").append(flag.name).append(" ").append(flag.show(options));
  }
  return text;
}

// ---- For people, the clipboard and JSON

std::vector<const ValueFlag*> listedSettings(const SimOptions& options) {
  std::vector<const ValueFlag*> flags;
  for (const ValueFlag& flag : valueFlags(options.command)) {
    if (flag.label.empty()) continue;
    if (options.sweepCombatValue && flag.name == kCvFlag) continue;
    flags.push_back(&flag);
  }
  return flags;
}

std::string settingKey(const ValueFlag& flag) {
  std::string key(parameterName(flag));
  std::replace(key.begin(), key.end(), '-', '_');
  return key;
}

void printSettings(TextOut& out, const SimOptions& options) {
  TextTable table({Align::left, Align::left});
  addSettingRows(table, options);
  table.print(out);
}

void printTargetRowsAndSettings(TextOut& out, const SimOptions& options) {
  // One table takes both lists, so their values line up. The column flags are looked up for bomb
  // whatever the options' command is.
  TextTable table({Align::left, Align::left});
  for (const RowColumn& column : kTargetRowColumns) {
    table.addRow(
        {"  " + std::string(column.title), valueFlag(Command::bomb, column.flag)->show(options)});
  }
  addSettingRows(table, options);
  table.print(out);
}

void printCopyHeading(TextOut& out, std::string_view simulator, const SimOptions& options) {
  out << "Quellstone Simulator: " << simulator << '\n';
  printCells(out, {"Runs", std::to_string(runsOf(options))}, '\t');
  // Without a seed this prints 0, a number that need not name the series played, so the seed must
  // be in the options first.
  printCells(out, {"Seed", std::to_string(options.seed.value_or(0))}, '\t');
  for (const ValueFlag* flag : listedSettings(options)) {
    printCells(out, {std::string(flag->label), flag->show(options)}, '\t');
  }
  out << '\n';
}

void printCopyCommand(TextOut& out, const SimOptions& options) {
  out << '\n' << commandLineText(options) << '\n';
}

Json settingsJson(const SimOptions& options) {
  Json settings = Json::object();
  for (const ValueFlag* flag : listedSettings(options)) {
    // The shown text decides the JSON type, not the flag's kind: "-1" becomes the number -1, "on"
    // stays a string. The widest 64-bit limits keep range checks out of it.
    const std::string value = flag->show(options);
    const auto number = wholeNumber(value, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());
    settings[settingKey(*flag)] = number ? Json(*number) : Json(value);
  }
  return settings;
}

// ---- The page's form

Json settingsForm(Command command) {
  SimOptions defaults;
  // The other fields keep their initial values, so what show gives for these options is the form's
  // starting value for a setting.
  defaults.command = command;
  Json settings = Json::array();
  for (const ValueFlag* flag : settingFlags(command)) {
    const std::string_view group = groupName(flag->group);
    settings.push_back({{"name", parameterName(*flag)},
                        {"label", flag->label},
                        {"meaning", flag->meaning},
                        {"allowed", flag->allowed},
                        {"default", flag->show(defaults)},
                        {"kind", kindName(flag->kind)},
                        {"choices", wordsJson(flag->words)},
                        {"group", group.empty() ? Json(nullptr) : Json(group)}});
  }
  Json groups = Json::array();
  for (const GroupInfo& group : kFlagGroups) {
    // The order of kFlagGroups is kept, and a group that has nothing for this command leaves no
    // gap in the list.
    if (Json json = groupJson(command, group); !json.is_null()) groups.push_back(json);
  }
  return {{"settings", settings}, {"groups", groups}};
}

}  // namespace quellstone::report
