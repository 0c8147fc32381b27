// The fuzzer starts from a seed for every flag of each command, every answer
// among them, and from a dictionary of every word the command line takes:
// both are made or checked from the flag tables, so a new flag needs a seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_words.h"
#include "flags.h"

namespace quellstone::cli {
namespace {

using namespace report;

// A seed's arguments, one a line, as the fuzz target reads them.
std::vector<std::string> argumentsOf(const std::filesystem::path& seed) {
  std::ifstream in(seed, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args(1);
  for (const char c : text) {
    if (c == '\n') {
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  return args;
}

// The flags the seeds give, by what comes first: a command's name, or a flag of the program's.
std::map<std::string, std::set<std::string>> flagsSeeded() {
  std::map<std::string, std::set<std::string>> seeded;
  for (const auto& entry : std::filesystem::directory_iterator(QUELLSTONE_FUZZ_CORPUS)) {
    const std::vector<std::string> args = argumentsOf(entry.path());
    const bool program = args.front().starts_with("--");
    std::set<std::string>& flags = seeded[program ? "" : args.front()];
    for (const std::string& arg : args) {
      if (arg.starts_with("--")) flags.insert(arg.substr(0, arg.find('=')));
    }
  }
  return seeded;
}

TEST(FuzzSeeds, EveryFlagOfTheProgramAndOfEachCommandHasASeed) {
  const auto seeded = flagsSeeded();
  std::vector<std::pair<std::string, std::vector<std::string>>> wanted{{"", programFlags()}};
  for (const CommandName& command : kCommandNames) {
    wanted.emplace_back(std::string(command.name), commandFlags(command.command));
  }
  for (const auto& [first, flags] : wanted) {
    ASSERT_FALSE(flags.empty()) << "no flags read for " << first;
    const auto seeds = seeded.find(first);
    for (const std::string& flag : flags) {
      EXPECT_TRUE(seeds != seeded.end() && seeds->second.contains(flag))
          << "no seed in " << QUELLSTONE_FUZZ_CORPUS << " starts with \"" << first
          << "\" and gives " << flag;
    }
  }
}

TEST(FuzzSeeds, TheDictionaryHoldsEveryFlagAndValueWordOnce) {
  const std::vector<std::string> words = commandLineWords();
  const std::set<std::string> unique(words.begin(), words.end());
  EXPECT_EQ(unique.size(), words.size());
  for (const std::string word : {"air",        "bomb",
                                 "--help",     "--version",
                                 "--cv",       "--cv=",
                                 "--what-if",  "--versus",
                                 "--sf",       "--distribution",
                                 "inactive",   "fighter",
                                 "on",         "cv",
                                 "cv=",        "repair-cost=",
                                 "AX2",        "DC",
                                 "points:",    "total:",
                                 "&",          "1,1,1,1,1,1,1,1,1,1",
                                 "--by",       "AX",
                                 "DX",         "points",
                                 "luck",       "air?",
                                 "ended=",     "mine=",
                                 "destroyed=", "bombers"}) {
    EXPECT_TRUE(unique.contains(word)) << word;
  }
}

}  // namespace
}  // namespace quellstone::cli
