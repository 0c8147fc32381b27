/*
 * Describes the settings of the two simulators as tables of flags and turns those tables into
 * parsing, printing and help text. A row of kAirFlags or kBombFlags pairs a flag's name, kind,
 * words and range with two functions, one that reads a text into a Setup and one that writes the
 * same field back as text. Callers take a command's table from valueFlags or a single row from
 * valueFlag, then run its functions or pass it to valueName and allowedValues for help. Command
 * names are looked up and listed from kCommandNames, so the names accepted and the names told in
 * an error come from one table.
 */
#include "flags.h"

#include <array>
#include <cstdint>
#include <limits>

namespace quellstone::report {
namespace {

using Targets = std::array<BombardmentTarget, kTargetRows>;

// The value is the index of its word and is not checked here, so it must lie in 0 .. names.size()
// - 1; a negative one would turn into a huge index in the cast.
std::string nameOf(std::span<const std::string_view> names, std::int32_t value) {
  return std::string(names[static_cast<std::size_t>(value)]);
}

std::string onOffText(bool on) { return std::string(kOffOn[on ? 1 : 0]); }

// Bridges readChoice, which yields a word's index, and the bombardment's switches, which are
// bools. On a problem it returns before the assignment, so the switch keeps its former value.
Problem readOnOff(std::string_view value, bool& into) {
  std::int32_t index = 0;
  if (Problem problem = readChoice(value, kOffOn, index)) return problem;
  into = index == 1;
  return std::nullopt;
}

// The bounds come from the flag's own row, so one reader serves the combat value and both run
// counts, and the limits told in help are the limits applied.
Problem readNumber(const ValueFlag& flag, std::string_view value, std::int32_t& into) {
  return readWholeNumber(value, flag.range.lowest, flag.range.highest, into);
}

// Writes one field of the rows in row order, the counterpart of readTargetList. The member pointer
// picks the field, so strategic factors, factories and interceptions share the code.
std::string listText(const Targets& targets, std::int32_t BombardmentTarget::*field) {
  std::string text;
  for (const BombardmentTarget& target : targets) {
    // An empty text marks the first row, since a number's text is never empty: no comma leads the
    // list.
    if (!text.empty()) text += ',';
    text += std::to_string(target.*field);
  }
  return text;
}

Problem readTargetList(const ValueFlag& flag, std::string_view value, Targets& targets,
                       std::int32_t BombardmentTarget::*field) {
  // Parsed into a local array first, so a faulty list leaves the targets as they were instead of
  // half overwritten.
  std::array<std::int32_t, kTargetRows> values{};
  if (Problem problem = readList(value, flag.range.lowest, flag.range.highest, values)) {
    return problem;
  }
  for (std::size_t row = 0; row < kTargetRows; ++row) targets[row].*field = values[row];
  return std::nullopt;
}

// The seed is optional; with none set, the text tells where the seed comes from instead of a
// number.
std::string seedText(const Setup& s) {
  return s.seed ? std::to_string(*s.seed) : "the time of day";
}

constexpr std::span<const std::string_view> kNoWords;  // a number or list of numbers
constexpr ValueRange kNoRange;                         // a choice of words

constexpr ValueRange kCombatValues{kMinCombatValue, kMaxCombatValue};
constexpr ValueRange kAirRuns{1, kMaxRuns};
constexpr ValueRange kBombRuns{1, kMaxBombardmentRuns};
// Up to 4294967295, beyond the std::int32_t that readNumber fills, which is why the seed has its
// own reader.
constexpr ValueRange kSeeds{0, std::numeric_limits<std::uint32_t>::max()};
constexpr ValueRange kStrategicFactors{0, kMaxStrategicFactors};
constexpr ValueRange kFactories{0, kMaxFactories};
// Interceptions are read and written as numbers, 0 or 1, through the same list code as the other
// row fields; kListNoYes only words the help.
constexpr ValueRange kNoOrYes{0, 1};

std::string wholeNumbers(const ValueRange& range) {
  return "whole numbers from " + std::to_string(range.lowest) + " to " +
         std::to_string(range.highest);
}

// A switch's words stand by value, off first; its help names on first.
constexpr std::array<std::string_view, 2> kOnOffInHelp{kOffOn[1], kOffOn[0]};

// Swaps the words for a switch alone; other kinds keep their order. The order in the flag's own
// words must stay off first, because there a word's position is its value.
std::span<const std::string_view> wordsInHelp(ValueKind kind,
                                              std::span<const std::string_view> words) {
  return kind == ValueKind::onOff ? std::span<const std::string_view>(kOnOffInHelp) : words;
}

constexpr std::string_view kSeedMeaning =
    "the generator's seed, set just before the series: the dice a window's series draws "
    "right after its generator was seeded with N";

// The seed, the same for both commands.
constexpr ValueFlag seedFlag(FlagGroup group) {
  // The reader ignores its flag, so kSeeds is not passed to readSeed: changing that range alters
  // the text of allowedValues, not what this call accepts.
  return {kSeedFlag,
          "",
          kSeedMeaning,
          ValueKind::number,
          kNoWords,
          kSeeds,
          group,
          [](const ValueFlag&, std::string_view v, Setup& s) { return readSeed(v, s.seed); },
          seedText};
}

// The count must match the rows: a larger one would leave a last flag with an empty name, on which
// parameterName throws. A row's two functions must use the same field, or a setup would not read
// back from its own text.
const std::array<ValueFlag, 10> kAirFlags{{
    {kCvFlag, "Combat value (active - inactive)", "combat value, active minus inactive",
     ValueKind::number, kNoWords, kCombatValues, FlagGroup::situation,
     [](const ValueFlag& f, std::string_view v, Setup& s) {
       return readNumber(f, v, s.air.combatValue);
     },
     [](const Setup& s) { return std::to_string(s.air.combatValue); }},
    {kRunsFlag, "", "number of test runs", ValueKind::number, kNoWords, kAirRuns, FlagGroup::series,
     [](const ValueFlag& f, std::string_view v, Setup& s) { return readNumber(f, v, s.air.runs); },
     [](const Setup& s) { return std::to_string(s.air.runs); }},
    {"--bounce", "Bounce combat allowed", "bounce combat allowed", ValueKind::onOff, kOffOn,
     kNoRange, FlagGroup::situation,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       // The air combat's switches hold the word's index itself, 0 for off and 1 for on, so
       // readChoice fills them directly, without readOnOff.
       return readChoice(v, kOffOn, s.air.bounceAllowed);
     },
     [](const Setup& s) { return nameOf(kOffOn, s.air.bounceAllowed); }},
    {"--night", "Night mission", "night mission", ValueKind::onOff, kOffOn, kNoRange,
     FlagGroup::situation,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readChoice(v, kOffOn, s.air.nightMission);
     },
     [](const Setup& s) { return nameOf(kOffOn, s.air.nightMission); }},
    {"--hex", "Target hex controlled by",
     "who controls the target hex: the sea, the active or the inactive side", ValueKind::choice,
     kHexNames, kNoRange, FlagGroup::situation,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readChoice(v, kHexNames, s.air.hexControl);
     },
     [](const Setup& s) { return nameOf(kHexNames, s.air.hexControl); }},
    {"--active", "Aircraft - active side", "the active side's aircraft", ValueKind::choice,
     kAircraftNames, kNoRange, FlagGroup::activeAircraft,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readChoice(v, kAircraftNames, s.air.activeBomber);
     },
     [](const Setup& s) { return nameOf(kAircraftNames, s.air.activeBomber); }},
    {"--inactive", "Aircraft - inactive side", "the inactive side's aircraft", ValueKind::choice,
     kAircraftNames, kNoRange, FlagGroup::inactiveAircraft,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readChoice(v, kAircraftNames, s.air.inactiveBomber);
     },
     [](const Setup& s) { return nameOf(kAircraftNames, s.air.inactiveBomber); }},
    {"--active-nf", "Active nightfighter", "the active aircraft is a nightfighter",
     ValueKind::onOff, kOffOn, kNoRange, FlagGroup::activeAircraft,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readChoice(v, kOffOn, s.air.activeNightfighter);
     },
     [](const Setup& s) { return nameOf(kOffOn, s.air.activeNightfighter); }},
    {"--inactive-nf", "Inactive nightfighter", "the inactive aircraft is a nightfighter",
     ValueKind::onOff, kOffOn, kNoRange, FlagGroup::inactiveAircraft,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readChoice(v, kOffOn, s.air.inactiveNightfighter);
     },
     [](const Setup& s) { return nameOf(kOffOn, s.air.inactiveNightfighter); }},
    seedFlag(FlagGroup::series),
}};

// The bombardment page keeps its form as it was: only the target rows are a group.
const std::array<ValueFlag, 7> kBombFlags{{
    {kRunsFlag, "", "number of test runs", ValueKind::number, kNoWords, kBombRuns, FlagGroup::none,
     [](const ValueFlag& f, std::string_view v, Setup& s) { return readNumber(f, v, s.bomb.runs); },
     [](const Setup& s) { return std::to_string(s.bomb.runs); }},
    {kStrategicFactorsFlag, "", "strategic factors of target rows 1 to 10", ValueKind::numberList,
     kNoWords, kStrategicFactors, FlagGroup::targetRows,
     [](const ValueFlag& f, std::string_view v, Setup& s) {
       // The fields of a target are told apart only by this member pointer; the reader and the
       // writer of a row must name the same one.
       return readTargetList(f, v, s.bomb.targets, &BombardmentTarget::SF);
     },
     [](const Setup& s) { return listText(s.bomb.targets, &BombardmentTarget::SF); }},
    {kFactoriesFlag, "", "factories at target rows 1 to 10", ValueKind::numberList, kNoWords,
     kFactories, FlagGroup::targetRows,
     [](const ValueFlag& f, std::string_view v, Setup& s) {
       return readTargetList(f, v, s.bomb.targets, &BombardmentTarget::Fac);
     },
     [](const Setup& s) { return listText(s.bomb.targets, &BombardmentTarget::Fac); }},
    {kInterceptedFlag, "", "whether the bombers of rows 1 to 10 were intercepted",
     ValueKind::noYesList, kListNoYes, kNoOrYes, FlagGroup::targetRows,
     [](const ValueFlag& f, std::string_view v, Setup& s) {
       return readTargetList(f, v, s.bomb.targets, &BombardmentTarget::Intercepted);
     },
     [](const Setup& s) { return listText(s.bomb.targets, &BombardmentTarget::Intercepted); }},
    {kFactoryDestructionFlag, "Allow factory destruction", "allow factory destruction",
     ValueKind::onOff, kOffOn, kNoRange, FlagGroup::none,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readOnOff(v, s.bomb.allowFactoryDestruction);
     },
     [](const Setup& s) { return onOffText(s.bomb.allowFactoryDestruction); }},
    {kRepairCostFlag, "Include factory repair cost (4 pt.)",
     "include the factory repair cost (4 points per factory) in the totals", ValueKind::onOff,
     kOffOn, kNoRange, FlagGroup::none,
     [](const ValueFlag&, std::string_view v, Setup& s) {
       return readOnOff(v, s.bomb.includeRepairCost);
     },
     [](const Setup& s) { return onOffText(s.bomb.includeRepairCost); }},
    seedFlag(FlagGroup::none),
}};

}  // namespace

// An empty name means that kCommandNames has no row for the command.
std::string_view commandName(Command command) {
  for (const CommandName& name : kCommandNames) {
    if (name.command == command) return name.name;
  }
  return {};
}

std::string_view commandTitle(Command command) {
  for (const CommandName& name : kCommandNames) {
    if (name.command == command) return name.title;
  }
  return {};
}

// The name must match exactly. This accepts every command in the table, including those that are
// not simulators.
std::optional<Command> commandNamed(std::string_view name) {
  for (const CommandName& command : kCommandNames) {
    if (command.name == name) return command.command;
  }
  return std::nullopt;
}

// A command that exists but is no simulator gives nullopt just as an unknown name does;
// unknownSimulatorText then lists only the simulators.
std::optional<Command> simulatorNamed(std::string_view name) {
  for (const CommandName& command : kCommandNames) {
    if (command.simulator && command.name == name) return command.command;
  }
  return std::nullopt;
}

namespace {

// Filters by the same simulator mark as simulatorNamed, so a listed name is one that the matching
// lookup accepts.
std::string namesOf(bool simulatorsOnly) {
  std::string text;
  for (const CommandName& command : kCommandNames) {
    if (simulatorsOnly && !command.simulator) continue;
    text += (text.empty() ? "" : ", ") + std::string(command.name);
  }
  return text;
}

std::string unknownText(std::string_view name, const std::string& allowed) {
  return "unknown command " + inQuotes(name) + "; allowed commands: " + allowed;
}

}  // namespace

std::string unknownCommandText(std::string_view name) {
  return unknownText(name, allowedCommands());
}

std::string unknownSimulatorText(std::string_view name) {
  return unknownText(name, allowedSimulators());
}

std::string allowedCommands() { return namesOf(false); }

std::string allowedSimulators() { return namesOf(true); }

// A game's log has no settings of its own: each of its events has its simulator's.
std::span<const ValueFlag> valueFlags(Command command) {
  // The switch has no default, so a compiler can warn when a new command lacks a case. The spans
  // point at tables that live as long as the program, so callers may keep them.
  switch (command) {
    case Command::air: return kAirFlags;
    case Command::bomb: return kBombFlags;
    case Command::luck: return {};
  }
  return {};
}

// Drops the two leading dashes: "--bounce" gives "bounce". A name shorter than two characters
// would make substr throw.
std::string_view parameterName(const ValueFlag& flag) { return flag.name.substr(2); }

std::string joined(std::span<const std::string_view> words, std::string_view separator) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text += separator;
    text += word;
  }
  return text;
}

// The placeholder after a flag in help: a number or list gets a general word, while a choice or
// switch spells out its words.
std::string valueName(const ValueFlag& flag) {
  switch (flag.kind) {
    case ValueKind::number: return "N";
    case ValueKind::numberList:
    case ValueKind::noYesList: return "LIST";
    case ValueKind::choice:
    case ValueKind::onOff: return joined(wordsInHelp(flag.kind, flag.words), "|");
  }
  return {};
}

// A number flag with the range 0 .. 4294967295 reads "whole numbers from 0 to 4294967295". The
// "ten" of the lists is fixed text and must agree with kTargetRows, the count readTargetList
// reads.
std::string allowedValues(const ValueFlag& flag) {
  switch (flag.kind) {
    case ValueKind::number: return wholeNumbers(flag.range);
    case ValueKind::numberList: return "ten " + wholeNumbers(flag.range) + ", separated by commas";
    case ValueKind::noYesList:
      return "ten values " + joined(flag.words, " or ") + ", separated by commas";
    case ValueKind::choice:
    case ValueKind::onOff: return joined(wordsInHelp(flag.kind, flag.words), ", ");
  }
  return {};
}

// The name includes its dashes, unlike parameterName's result. The command matters even for a
// shared name: the runs flag has a different upper limit in each table. The pointer leads into the
// static table, and is null for an unknown name and for any name under Command::luck.
const ValueFlag* valueFlag(Command command, std::string_view name) {
  for (const ValueFlag& flag : valueFlags(command)) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// Built from the range that the combat value's flag is read with, so the text follows a change of
// the limits.
std::string combatValueRange() {
  return "from " + std::to_string(kCombatValues.lowest) + " to " +
         std::to_string(kCombatValues.highest);
}

}  // namespace quellstone::report
