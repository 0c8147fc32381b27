// Plays the quellstone-sim command at the end of a copied text through the
// command-line library, as a shell would split and run it.
#pragma once

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"

namespace windowtest {

// The copied text's last line, which a shell splits at its spaces alone as
// long as it holds no quote, dollar, glob or other character a shell reads.
inline std::string copiedCommand(const std::string& copied) {
  std::string text = copied;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text.substr(text.find_last_of('\n') + 1);
}

inline bool shellReadsAsWords(const std::string& command) {
  return std::regex_match(command, std::regex("[A-Za-z0-9 ,.=-]+"));
}

// The command's JSON output, or null with the error in `error`.
inline nlohmann::json replayAsJson(const std::string& copied, std::string& error) {
  std::istringstream words(copiedCommand(copied));
  std::string program;
  words >> program;
  if (program != "quellstone-sim") {
    error = "the last line is no quellstone-sim command";
    return nullptr;
  }
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  args.push_back("--json");
  std::ostringstream out, err;
  if (quellstone::cli::runSimulator(args, out, err) != 0) {
    error = err.str();
    return nullptr;
  }
  return nlohmann::json::parse(out.str());
}

}  // namespace windowtest
