// The command line's flags that ask for more than a setup's series, each
// read against the setup that the value flags made: the sweep, a run shown,
// a second setup compared.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "asked.h"
#include "flags.h"

namespace quellstone::report {

// A flag that asks for more than the setup's series: the sweep, a run shown.
// It is read after the setup's flags, against the setup they made.
struct RequestFlag {
  std::string_view name;
  std::string_view valueName;                  // in the help: "cv", "RUN"
  std::string_view meaning;                    // in the help
  std::string_view allowedInHelp;              // in the help, for any setup
  std::string (*allowed)(const Setup& setup);  // where its value is missing
  // The problem with the value whole, its allowed values included.
  Problem (*read)(std::string_view value, Request& request);
};

// The command's, after its value flags in the help.
std::span<const RequestFlag> requestFlags(Command command);

}  // namespace quellstone::report
