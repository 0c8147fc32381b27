// The settings of a series as a link's query holds them, such as
// "cv=-1&runs=10000&bounce=on&seed=4711": the command line's flags without
// their dashes, with the command line's value words and messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flags.h"
#include "sim_options.h"

namespace quellstone::report {

// "--cv" is "cv".
std::string_view parameterName(const ValueFlag& flag);

// The flags that set up a series: every value flag but the seed and the sweep.
std::vector<const ValueFlag*> settingFlags(Command command);

// What is wrong with one value, as the command line says it after the flag's name:
// '"12" is not allowed; allowed values: whole numbers from -9 to 8'.
std::string valueProblemText(const ValueFlag& flag, const std::string& problem);

struct QueryProblem {
  std::string parameter;  // as the query names it
  std::string value;      // as the query holds it
  std::string message;    // 'cv: "12" is not allowed; allowed values: ...'
};

struct QuerySettings {
  SimOptions options;  // a bad or unknown parameter leaves its setting at the default
  std::vector<QueryProblem> problems;
};

// Reads "name=value" pairs separated by "&", the values percent-decoded; a
// later value of the same parameter replaces an earlier one.
QuerySettings readQuery(Command command, std::string_view query);

// The settings in the command line's order, then the seed if there is one.
std::string canonicalQuery(const SimOptions& options);

}  // namespace quellstone::report
