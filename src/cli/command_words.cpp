#include "command_words.h"

#include <algorithm>
#include <string_view>

#include "air_outcomes.h"
#include "best_split_aim.h"
#include "bomb_figures.h"
#include "command_line.h"
#include "flags.h"
#include "game_log.h"

namespace quellstone::cli {
namespace {

using namespace report;

// A flag that no table holds, so that the message of its being unknown lists those that are.
constexpr std::string_view kUnknownFlag = "--?";

// "--a, --b" between `after` and `before` (the end, if empty) of the message for `args`.
std::vector<std::string> listedIn(const std::vector<std::string>& args, std::string_view after,
                                  std::string_view before) {
  const std::string message = parseCommandLine(args).error;
  const std::size_t start = message.find(after);
  if (start == std::string::npos) return {};
  std::string_view list(message);
  list.remove_prefix(start + after.size());
  list = list.substr(0, before.empty() ? list.size() : list.find(before));
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = std::min(list.find(", "), list.size());
    names.emplace_back(list.substr(0, comma));
    list.remove_prefix(std::min(comma + 2, list.size()));
  }
  return names;
}

void add(std::vector<std::string>& words, std::string word) {
  if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
}

}  // namespace

std::vector<std::string> programFlags() {
  return listedIn({std::string(kUnknownFlag)}, "allowed: ", ", then a command");
}

std::vector<std::string> commandFlags(Command command) {
  return listedIn({std::string(commandName(command)), std::string(kUnknownFlag)},
                  "allowed flags: ", "");
}

std::vector<std::string> commandLineWords() {
  std::vector<std::string> words = programFlags();
  for (const CommandName& command : kCommandNames) {
    add(words, std::string(command.name));
    for (std::string& flag : commandFlags(command.command)) {
      add(words, flag + "=");
      add(words, std::move(flag));
    }
    if (command.simulator) add(words, std::string(command.name) + "?");  // a log's event
    const Setup defaults = defaultSetup(command.command);
    for (const ValueFlag& flag : valueFlags(command.command)) {
      for (const std::string_view word : flag.words) add(words, std::string(word));
      // The default as the flag takes it: a list's ten values, say; the seed has none.
      Setup read = defaults;
      if (std::string shown = flag.show(defaults); !flag.read(flag, shown, read)) {
        add(words, std::move(shown));
      }
      // A comparison's settings name them so.
      add(words, std::string(parameterName(flag)) + "=");
    }
  }
  for (const std::string_view word : kSweepNames) add(words, std::string(word));
  // The counters that --show takes, and the figures that --by takes.
  for (const AirFigure& figure : airFigures()) add(words, std::string(figure.name));
  for (const BombFigure& figure : kBombFigures) {
    add(words, std::string(figure.key));
    add(words, std::string(figure.key) + ":");
  }
  add(words, std::string(kByMean));  // the best split's aim
  add(words, "&");                   // between a comparison's settings
  for (const std::string_view name : {kMineParameter, kEndedParameter, kDestroyedParameter}) {
    add(words, std::string(name) + "=");
  }
  for (const auto& names : {kAirMineNames, kRaidMineNames}) {
    for (const std::string_view word : names) add(words, std::string(word));
  }
  return words;
}

}  // namespace quellstone::cli
