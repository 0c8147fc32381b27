// What the air and bombardment reports share: number texts, the settings as
// the flags show them, and the keys under which JSON and CSV name them.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "flags.h"
#include "sim_options.h"

namespace quellstone::report {

using Json = nlohmann::ordered_json;

// A number with a fixed count of decimals: fixedText(0.4321, 2) is "0.43".
std::string fixedText(double value, int decimals);

// The shortest text that reads back as the same double, as JSON writes it.
std::string shortestText(double value);

// The settings that a report lists by name: the flags with a label, with the
// sweep leaving out the CV it sweeps.
std::vector<const ValueFlag*> listedSettings(const SimOptions& options);

// "--active-nf" becomes "active_nf".
std::string settingKey(const ValueFlag& flag);

// The settings as label and value, one line each, for people.
void printSettings(std::ostream& out, const SimOptions& options);

// The settings as a JSON object: whole numbers as numbers, names as strings.
Json settingsJson(const SimOptions& options);

// One line of comma-separated values.
void printCsvLine(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace quellstone::report
