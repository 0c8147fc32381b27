// The flags that take a value, one table per command: how each is read, how
// its value is shown back, and the words that help and error messages use.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "option_values.h"
#include "sim_options.h"

namespace quellstone::report {

struct ValueFlag {
  std::string_view name;       // "--cv"
  std::string_view valueName;  // in the help: "N", "on|off", ...
  std::string_view label;      // in the settings for people; empty where shown elsewhere
  std::string_view meaning;    // in the help
  std::string_view allowed;    // in the help and in every message about the flag
  Problem (*read)(std::string_view value, SimOptions& options);
  std::string (*show)(const SimOptions& options);  // the value as the flag would take it
};

std::span<const ValueFlag> valueFlags(Command command);

// The flags without a value, the same for both commands.
inline constexpr std::string_view kJsonFlag = "--json";
inline constexpr std::string_view kCsvFlag = "--csv";
inline constexpr std::string_view kExactFlag = "--exact";

// The names a choice flag takes, by the value it stands for.
inline constexpr std::array<std::string_view, 2> kOffOn{"off", "on"};
inline constexpr std::array<std::string_view, 3> kHexNames{"sea", "active", "inactive"};
inline constexpr std::array<std::string_view, 2> kAircraftNames{"fighter", "bomber"};

std::string_view onOffText(bool on);

// The combat values that a sweep plays, in words: "from -9 to 8".
std::string combatValueRange();

}  // namespace quellstone::report
