/*
 * Describes each command's value flags as a table of entries, where one function parses a flag's
 * text into SimOptions and another turns the stored value back into text. Callers fetch a whole
 * table with valueFlags or one entry with valueFlag, then go through the entry's function
 * pointers. Worded settings of the air table are stored as an index into a word array, so both
 * functions of an entry must use the same array. The tables hold views of strings built during
 * start-up, so those strings have to stay above the tables and live as long as they do.
 */
#include "flags.h"

#include <array>
#include <cstdint>
#include <limits>

namespace quellstone::report {
namespace {

using Targets = std::array<BombardmentTarget, kTargetRows>;

// The value is used as an index without a check, so it must already lie within the names: 2 with
// kHexNames gives "inactive".
std::string nameOf(std::span<const std::string_view> names, std::int32_t value) {
  return std::string(names[static_cast<std::size_t>(value)]);
}

std::string onOffText(bool on) { return std::string(kOffOn[on ? 1 : 0]); }

// The bombardment switches are bool while readChoice fills an std::int32_t, so the index passes
// through a local: "on" is index 1 and becomes true. On a problem the early return leaves the
// switch as it was.
Problem readOnOff(std::string_view value, bool& into) {
  std::int32_t index = 0;
  if (Problem problem = readChoice(value, kOffOn, index)) return problem;
  into = index == 1;
  return std::nullopt;
}

// The member pointer picks the column, so one function serves all three list flags. Text is empty
// only before the first item, which keeps a comma from leading the list: 3, 0 and 5 in the first
// rows start it as "3,0,5".
std::string listText(const Targets& targets, std::int32_t BombardmentTarget::*field) {
  std::string text;
  for (const BombardmentTarget& target : targets) {
    if (!text.empty()) text += ',';
    text += std::to_string(target.*field);
  }
  return text;
}

// Reads the whole list into a local array before touching the targets, so a problem in a later
// item cannot leave some rows changed and others not. Only the chosen field is written; the rows'
// other fields keep their values, which lets the list flags be read in whatever order they come.
Problem readTargetList(std::string_view value, std::int64_t highest, Targets& targets,
                       std::int32_t BombardmentTarget::*field) {
  std::array<std::int32_t, kTargetRows> values{};
  if (Problem problem = readList(value, 0, highest, values)) return problem;
  for (std::size_t row = 0; row < kTargetRows; ++row) targets[row].*field = values[row];
  return std::nullopt;
}

// Without a seed the text is words instead of a number, so it cannot be taken for a seed that was
// given.
std::string seedText(const SimOptions& o) {
  return o.seed ? std::to_string(*o.seed) : "the time of day";
}

constexpr std::span<const std::string_view> kNoWords;  // a number or list of numbers

constexpr std::int32_t kFewestRuns = 1;
// The bound is 4294967295, which does not fit an std::int32_t; wholeNumbers takes std::int64_t, so
// the help text prints it in full.
constexpr std::uint32_t kHighestSeed = std::numeric_limits<std::uint32_t>::max();

std::string wholeNumbers(std::int64_t lowest, std::int64_t highest) {
  return "whole numbers from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

// The count is spelled out as a word, while readTargetList takes kTargetRows values, so the two
// have to change together.
std::string targetList(std::int64_t highest) {
  return "ten " + wholeNumbers(0, highest) + ", separated by commas";
}

// The flags' tables below view these texts: they are defined first, so they
// are made first.
const std::string kCombatValueAllowed = wholeNumbers(kMinCombatValue, kMaxCombatValue);
// Built from the same constants that the flag's reader passes to readWholeNumber, so the range in
// the help and the range given to the reader stay equal. A limit changed in only one of the two
// places would make the messages wrong.
const std::string kAirRunsAllowed = wholeNumbers(kFewestRuns, kMaxRuns);
const std::string kBombRunsAllowed = wholeNumbers(kFewestRuns, kMaxBombardmentRuns);
const std::string kSeedAllowed = wholeNumbers(0, kHighestSeed);
const std::string kStrategicFactorsAllowed = targetList(kMaxStrategicFactors);
const std::string kFactoriesAllowed = targetList(kMaxFactories);
const std::string kSweepMeaning =
    "one series per CV " + combatValueRange() + ", the other settings as given";
constexpr std::string_view kSeedMeaning =
    "the generator's seed, set just before the series: the dice a window's series draws "
    "right after its generator was seeded with N";

// The array size must match the number of entries: with fewer entries the rest would be
// zero-filled, with null read and show pointers. The lambdas capture nothing, which is what lets
// them convert to the plain function pointers of ValueFlag. An empty label keeps a flag out of
// listedSettings, as for the runs and the seed.
const std::array<ValueFlag, 11> kAirFlags{{
    {kCvFlag, "N", "Combat value (active - inactive)", "combat value, active minus inactive",
     kCombatValueAllowed, ValueKind::number, kNoWords, FlagGroup::situation,
     [](std::string_view v, SimOptions& o) {
       return readWholeNumber(v, kMinCombatValue, kMaxCombatValue, o.air.combatValue);
     },
     [](const SimOptions& o) { return std::to_string(o.air.combatValue); }},
    {kRunsFlag, "N", "", "number of test runs", kAirRunsAllowed, ValueKind::number, kNoWords,
     FlagGroup::series,
     [](std::string_view v, SimOptions& o) {
       return readWholeNumber(v, kFewestRuns, kMaxRuns, o.air.runs);
     },
     [](const SimOptions& o) { return std::to_string(o.air.runs); }},
    {"--bounce", "on|off", "Bounce combat allowed", "bounce combat allowed", "on, off",
     ValueKind::onOff, kOffOn, FlagGroup::situation,
     [](std::string_view v, SimOptions& o) { return readChoice(v, kOffOn, o.air.bounceAllowed); },
     [](const SimOptions& o) { return nameOf(kOffOn, o.air.bounceAllowed); }},
    {"--night", "on|off", "Night mission", "night mission", "on, off", ValueKind::onOff, kOffOn,
     FlagGroup::situation,
     [](std::string_view v, SimOptions& o) { return readChoice(v, kOffOn, o.air.nightMission); },
     [](const SimOptions& o) { return nameOf(kOffOn, o.air.nightMission); }},
    {"--hex", "sea|active|inactive", "Target hex controlled by",
     "who controls the target hex: the sea, the active or the inactive side",
     "sea, active, inactive", ValueKind::choice, kHexNames, FlagGroup::situation,
     [](std::string_view v, SimOptions& o) { return readChoice(v, kHexNames, o.air.hexControl); },
     [](const SimOptions& o) { return nameOf(kHexNames, o.air.hexControl); }},
    {"--active", "fighter|bomber", "Aircraft - active side", "the active side's aircraft",
     "fighter, bomber", ValueKind::choice, kAircraftNames, FlagGroup::activeAircraft,
     [](std::string_view v, SimOptions& o) {
       // The index of the word is the stored value: "fighter" puts 0 in activeBomber and "bomber"
       // puts 1. Reordering kAircraftNames would therefore change what the setting means.
       return readChoice(v, kAircraftNames, o.air.activeBomber);
     },
     [](const SimOptions& o) { return nameOf(kAircraftNames, o.air.activeBomber); }},
    {"--inactive", "fighter|bomber", "Aircraft - inactive side", "the inactive side's aircraft",
     "fighter, bomber", ValueKind::choice, kAircraftNames, FlagGroup::inactiveAircraft,
     [](std::string_view v, SimOptions& o) {
       return readChoice(v, kAircraftNames, o.air.inactiveBomber);
     },
     [](const SimOptions& o) { return nameOf(kAircraftNames, o.air.inactiveBomber); }},
    {"--active-nf", "on|off", "Active nightfighter", "the active aircraft is a nightfighter",
     "on, off", ValueKind::onOff, kOffOn, FlagGroup::activeAircraft,
     [](std::string_view v, SimOptions& o) {
       return readChoice(v, kOffOn, o.air.activeNightfighter);
     },
     [](const SimOptions& o) { return nameOf(kOffOn, o.air.activeNightfighter); }},
    {"--inactive-nf", "on|off", "Inactive nightfighter", "the inactive aircraft is a nightfighter",
     "on, off", ValueKind::onOff, kOffOn, FlagGroup::inactiveAircraft,
     [](std::string_view v, SimOptions& o) {
       return readChoice(v, kOffOn, o.air.inactiveNightfighter);
     },
     [](const SimOptions& o) { return nameOf(kOffOn, o.air.inactiveNightfighter); }},
    {kSeedFlag, "N", "", kSeedMeaning, kSeedAllowed, ValueKind::number, kNoWords, FlagGroup::series,
     [](std::string_view v, SimOptions& o) { return readSeed(v, o.seed); }, seedText},
    // The page shows every CV at once in its chart instead.
    {kSweepFlag, "cv", "", kSweepMeaning, "cv", ValueKind::choice, kSweepNames, FlagGroup::none,
     [](std::string_view v, SimOptions& o) {
       std::int32_t index = 0;
       Problem problem = readChoice(v, kSweepNames, index);
       // There is a single word to accept, so the index carries no information and is dropped. The
       // switch records whether the word was accepted, which means that a refused word also turns
       // the sweep off.
       o.sweepCombatValue = !problem;
       return problem;
     },
     [](const SimOptions& o) { return std::string(o.sweepCombatValue ? kSweepNames[0] : "none"); }},
}};

// The bombardment page keeps its form as it was: only the target rows are a group.
const std::array<ValueFlag, 7> kBombFlags{{
    {kRunsFlag, "N", "", "number of test runs", kBombRunsAllowed, ValueKind::number, kNoWords,
     FlagGroup::none,
     [](std::string_view v, SimOptions& o) {
       // The flag shares its name with the one in the air table but has its own upper limit and
       // writes its own field, so a lookup by name needs the command too.
       return readWholeNumber(v, kFewestRuns, kMaxBombardmentRuns, o.bomb.runs);
     },
     [](const SimOptions& o) { return std::to_string(o.bomb.runs); }},
    {kStrategicFactorsFlag, "LIST", "", "strategic factors of target rows 1 to 10",
     kStrategicFactorsAllowed, ValueKind::numberList, kNoWords, FlagGroup::targetRows,
     [](std::string_view v, SimOptions& o) {
       return readTargetList(v, kMaxStrategicFactors, o.bomb.targets, &BombardmentTarget::SF);
     },
     [](const SimOptions& o) { return listText(o.bomb.targets, &BombardmentTarget::SF); }},
    {kFactoriesFlag, "LIST", "", "factories at target rows 1 to 10", kFactoriesAllowed,
     ValueKind::numberList, kNoWords, FlagGroup::targetRows,
     [](std::string_view v, SimOptions& o) {
       return readTargetList(v, kMaxFactories, o.bomb.targets, &BombardmentTarget::Fac);
     },
     [](const SimOptions& o) { return listText(o.bomb.targets, &BombardmentTarget::Fac); }},
    {kInterceptedFlag, "LIST", "", "whether the bombers of rows 1 to 10 were intercepted",
     "ten values 0 or 1, separated by commas", ValueKind::noYesList, kListNoYes,
     FlagGroup::targetRows,
     [](std::string_view v, SimOptions& o) {
       // A highest value of 1 narrows the number list to 0 and 1. The field is an std::int32_t
       // like the other two, so it can share their reader and listText.
       return readTargetList(v, 1, o.bomb.targets, &BombardmentTarget::Intercepted);
     },
     [](const SimOptions& o) { return listText(o.bomb.targets, &BombardmentTarget::Intercepted); }},
    {"--factory-destruction", "on|off", "Allow factory destruction", "allow factory destruction",
     "on, off", ValueKind::onOff, kOffOn, FlagGroup::none,
     [](std::string_view v, SimOptions& o) { return readOnOff(v, o.bomb.allowFactoryDestruction); },
     [](const SimOptions& o) { return onOffText(o.bomb.allowFactoryDestruction); }},
    {"--repair-cost", "on|off", "Include factory repair cost (4 pt.)",
     "include the factory repair cost (4 points per factory) in the totals", "on, off",
     ValueKind::onOff, kOffOn, FlagGroup::none,
     [](std::string_view v, SimOptions& o) { return readOnOff(v, o.bomb.includeRepairCost); },
     [](const SimOptions& o) { return onOffText(o.bomb.includeRepairCost); }},
    {kSeedFlag, "N", "", kSeedMeaning, kSeedAllowed, ValueKind::number, kNoWords, FlagGroup::none,
     [](std::string_view v, SimOptions& o) { return readSeed(v, o.seed); }, seedText},
}};

}  // namespace

// A command without an entry in kCommandNames gives an empty view, so a new Command value needs
// its row there.
std::string_view commandName(Command command) {
  for (const CommandName& name : kCommandNames) {
    if (name.command == command) return name.name;
  }
  return {};
}

// The whole name must match, case included: "air" finds Command::air, while "Air" gives nullopt.
std::optional<Command> commandNamed(std::string_view name) {
  for (const CommandName& command : kCommandNames) {
    if (command.name == name) return command.command;
  }
  return std::nullopt;
}

std::string unknownCommandText(std::string_view name) {
  return "unknown command " + inQuotes(name) + "; allowed commands: " + allowedCommands();
}

std::string allowedCommands() {
  std::string text;
  for (const CommandName& command : kCommandNames) {
    // The name is made a std::string first because a character pointer and a string_view cannot be
    // added.
    text += (text.empty() ? "" : ", ") + std::string(command.name);
  }
  return text;
}

// Every command other than air gets the bombardment table, so a further command would need its own
// branch here. The span views a table that lives until the program ends.
std::span<const ValueFlag> valueFlags(Command command) {
  if (command == Command::air) return kAirFlags;
  return kBombFlags;
}

// The name includes its dashes, as in "--cv", and only the given command's table is searched:
// "--cv" is found for air but gives nullptr for the bombardment. The pointer leads into the static
// table, so callers may keep it and must not free it.
const ValueFlag* valueFlag(Command command, std::string_view name) {
  for (const ValueFlag& flag : valueFlags(command)) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

std::string combatValueRange() {
  return "from " + std::to_string(kMinCombatValue) + " to " + std::to_string(kMaxCombatValue);
}

}  // namespace quellstone::report
