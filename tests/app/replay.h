// Plays the quellstone-sim command at the end of a copied text through the
// command-line library, as a shell would split and run it.
#pragma once

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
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
  const auto plain = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view(" ,.=-").find(c) != std::string_view::npos;
  };
  return !command.empty() && std::all_of(command.begin(), command.end(), plain);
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
  std::istringstream in;
  std::ostringstream out, err;
  if (quellstone::cli::runSimulator(args, in, out, err) != 0) {
    error = err.str();
    return nullptr;
  }
  return nlohmann::json::parse(out.str());
}

}  // namespace windowtest
