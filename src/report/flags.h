// The command line's names and what they stand for: the program, its commands,
// and one table per command of the flags that take a value, with how each is
// read and shown back, its value words or its range, its label, its help and
// the group that a form puts it in; the words of its allowed values are made
// from those. Every front end names a setting from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "setup.h"
#include "value_readers.h"

namespace quellstone::report {

inline constexpr std::string_view kProgramName = "quellstone-sim";

// ---- Commands, which a link calls tools

struct CommandName {
  Command command;
  std::string_view name;
  std::string_view title;  // as a report's heading and the page's tool name it
  // A simulator plays series of a setup, which settings make; a game's events are of one.
  bool simulator;
};

// In the order the help lists them; a link without a tool opens the first.
inline constexpr std::array<CommandName, 3> kCommandNames{{
    {Command::air, "air", "Air combat", true},
    {Command::bomb, "bomb", "Strategic bombardment", true},
    {Command::luck, "luck", "Game", false},
}};

std::string_view commandName(Command command);
std::string_view commandTitle(Command command);
std::optional<Command> commandNamed(std::string_view name);
// The simulator of that name; none for another command's.
std::optional<Command> simulatorNamed(std::string_view name);

// 'unknown command "sea"; allowed commands: air, bomb, luck'
std::string unknownCommandText(std::string_view name);
// Where only a simulator may stand, as in a game's event: '...; allowed commands: air, bomb'
std::string unknownSimulatorText(std::string_view name);
// "air, bomb, luck"
std::string allowedCommands();
// "air, bomb"
std::string allowedSimulators();

// ---- Flag names that the code refers to; the others are only entries of the tables.

inline constexpr std::string_view kCvFlag = "--cv";
inline constexpr std::string_view kSeedFlag = "--seed";
inline constexpr std::string_view kSweepFlag = "--sweep";
inline constexpr std::string_view kShowFlag = "--show";
inline constexpr std::string_view kVersusFlag = "--versus";
inline constexpr std::string_view kByFlag = "--by";
inline constexpr std::string_view kBestSplitFlag = "--best-split";
inline constexpr std::string_view kStrategicFactorsFlag = "--sf";
inline constexpr std::string_view kFactoriesFlag = "--fac";
inline constexpr std::string_view kInterceptedFlag = "--intercepted";
inline constexpr std::string_view kRunsFlag = "--runs";
inline constexpr std::string_view kFactoryDestructionFlag = "--factory-destruction";
inline constexpr std::string_view kRepairCostFlag = "--repair-cost";
// The output's forms, the same for every command.
inline constexpr std::string_view kJsonFlag = "--json";
inline constexpr std::string_view kCsvFlag = "--csv";
// Answers without a value; answer_flags.h says which command takes each.
inline constexpr std::string_view kExactFlag = "--exact";
inline constexpr std::string_view kWhatIfFlag = "--what-if";
inline constexpr std::string_view kCardFlag = "--card";
inline constexpr std::string_view kDistributionFlag = "--distribution";

// ---- Value words, each at the index of the value it stands for

inline constexpr std::array<std::string_view, 2> kOffOn{"off", "on"};
inline constexpr std::array<std::string_view, 3> kHexNames{"sea", "active", "inactive"};
inline constexpr std::array<std::string_view, 2> kAircraftNames{"fighter", "bomber"};
inline constexpr std::array<std::string_view, 1> kSweepNames{"cv"};
// An item of a list of yes/no values, as --intercepted takes it.
inline constexpr std::array<std::string_view, 2> kListNoYes{"0", "1"};
// A yes/no value as the bombardment's tables tell it.
inline constexpr std::array<std::string_view, 2> kNoYes{"no", "yes"};

// ---- The groups a form puts the settings in, in the order it shows them

enum class FlagGroup : std::uint8_t {
  none,  // on its own, or not on a form at all
  situation,
  activeAircraft,
  inactiveAircraft,
  series,
  targetRows,
};

// The two sides of an air combat, as reports, forms and charts name them.
struct SideNames {
  std::string_view name;      // "Active side"
  std::string_view aircraft;  // "Active side's aircraft"
};

inline constexpr SideNames kActiveSideNames{"Active side", "Active side's aircraft"};
inline constexpr SideNames kInactiveSideNames{"Inactive side", "Inactive side's aircraft"};

struct GroupInfo {
  FlagGroup group;
  std::string_view name;    // "activeAircraft"
  std::string_view legend;  // "Active side's aircraft"
};

// As the air combat window groups its settings from the top down.
inline constexpr std::array<GroupInfo, 5> kFlagGroups{{
    {FlagGroup::situation, "situation", "Situation"},
    {FlagGroup::activeAircraft, "activeAircraft", kActiveSideNames.aircraft},
    {FlagGroup::inactiveAircraft, "inactiveAircraft", kInactiveSideNames.aircraft},
    {FlagGroup::series, "series", "Series"},
    {FlagGroup::targetRows, "targetRows", "Target rows"},
}};

// The target rows as the bombardment window lays them out: a "Row" column,
// then one column per list flag.
inline constexpr std::string_view kRowTitle = "Row";
inline constexpr std::string_view kInterceptedTitle = "Intercepted";

struct RowColumn {
  std::string_view flag;
  std::string_view title;
};

inline constexpr std::array<RowColumn, 3> kTargetRowColumns{{
    {kStrategicFactorsFlag, "Factors"},
    {kInterceptedFlag, kInterceptedTitle},
    {kFactoriesFlag, "# of factories"},
}};

// ---- The flags that take a value

// What a value is, for a form's control and for the words it may take.
enum class ValueKind : std::uint8_t {
  number,      // a whole number
  choice,      // one of the flag's words
  onOff,       // kOffOn
  numberList,  // a whole number per target row
  noYesList,   // kListNoYes per target row
};

// The values a number may take, each value of a list too; whole numbers only.
struct ValueRange {
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  std::int64_t step = 1;  // between neighbouring values, as a one-step change moves
};

// A flag that sets a setting of the setup, or its seed.
struct ValueFlag {
  std::string_view name;     // "--cv"
  std::string_view label;    // in the settings for people; empty where shown elsewhere
  std::string_view meaning;  // in the help
  ValueKind kind;
  std::span<const std::string_view> words;  // the value words of a choice, by value
  ValueRange range;                         // of a number or a list's numbers
  FlagGroup group;
  Problem (*read)(const ValueFlag& flag, std::string_view value, Setup& setup);
  std::string (*show)(const Setup& setup);  // the value as the flag would take it
};

// A flag's name in a link's query: "--cv" is "cv".
std::string_view parameterName(const ValueFlag& flag);

// The words with the separator between them: "on, off".
std::string joined(std::span<const std::string_view> words, std::string_view separator);

// In the help: "N", "LIST", "on|off", "sea|active|inactive".
std::string valueName(const ValueFlag& flag);
// In the help and in every message about the flag: "whole numbers from -9 to
// 8", "ten whole numbers from 0 to 25, separated by commas", "on, off".
std::string allowedValues(const ValueFlag& flag);

std::span<const ValueFlag> valueFlags(Command command);

// The flag of that name in the command's table, or nullptr.
const ValueFlag* valueFlag(Command command, std::string_view name);

// The combat values that a sweep plays, in words: "from -9 to 8".
std::string combatValueRange();

}  // namespace quellstone::report
