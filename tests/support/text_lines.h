// The lines of a program's or a report's text, for the tests that read them
// one by one.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace quellstone::testing {

// Without their line feeds; a text that ends with one has no empty last line.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace quellstone::testing
