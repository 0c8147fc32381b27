// The text of the file that a command reads: a path as given, opened as it
// stands (no shell, no pattern), or standard input. Read as bytes on every
// platform, so that a file with CR LF line ends reads the same everywhere.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "command_line.h"

namespace quellstone::cli {

// A file's name that stands for standard input.
inline constexpr std::string_view kStandardInput = "-";

InputText readInputFile(const std::string& path, std::istream& standardInput);

}  // namespace quellstone::cli
