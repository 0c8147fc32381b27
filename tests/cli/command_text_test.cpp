// The command line written from a set of options reads back, through the
// command line's own parser, as the same options: the way the windows' copies
// let a series be played again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_text.h"

namespace quellstone::cli {

using namespace report;

namespace {

// The words a shell makes of the text: no value holds a space or a quote.
std::vector<std::string> shellWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The text starts with the program's name, which parseCommandLine does not expect, so that word is
// checked and taken off first. If parsing fails, default options come back and the caller's
// comparisons still run.
SimOptions readBack(const std::string& text) {
  std::vector<std::string> words = shellWords(text);
  EXPECT_EQ(words.front(), "quellstone-sim");
  words.erase(words.begin());
  const ParsedCommandLine parsed = parseCommandLine(words);
  EXPECT_EQ(parsed.exitCode, 0) << parsed.error;
  return parsed.options.value_or(SimOptions{});
}

// All settings but the last differ from their defaults, so a flag left out of the text would read
// back as a different value.
SimOptions airOptions() {
  SimOptions options;
  options.air = {.combatValue = -9,
                 .runs = 100,
                 .bounceAllowed = 0,
                 .nightMission = 1,
                 .hexControl = kSeaArea,
                 .activeBomber = 0,
                 .inactiveBomber = 1,
                 .activeNightfighter = 1,
                 .inactiveNightfighter = 0};
  // The largest seed there is; bombOptions takes the smallest.
  options.seed = 4294967295u;
  return options;
}

SimOptions bombOptions() {
  SimOptions options;
  options.command = Command::bomb;
  options.bomb.runs = 1;
  // The first and last rows are changed and the rest keep their defaults, so a list written in the
  // wrong order does not read back equal.
  options.bomb.targets[0] = {.SF = 25, .Intercepted = 1, .Fac = 5};
  options.bomb.targets[9] = {.SF = 0, .Intercepted = 1, .Fac = 0};
  options.bomb.allowFactoryDestruction = false;
  options.bomb.includeRepairCost = false;
  // A seed of 0 must be written out and not be mistaken for having none.
  options.seed = 0;
  return options;
}

}  // namespace

// Pins the text itself, order of flags included, which reading back cannot do. The bombardment has
// no seed, so its text ends without --seed.
TEST(CommandText, TheDefaultsWithASeed) {
  SimOptions air;
  air.seed = 4711;
  EXPECT_EQ(commandLineText(air),
            "quellstone-sim air --cv -1 --runs 10000 --bounce on --night off --hex inactive "
            "--active bomber --inactive fighter --active-nf off --inactive-nf off --seed 4711");
  SimOptions bomb;
  bomb.command = Command::bomb;
  EXPECT_EQ(commandLineText(bomb),
            "quellstone-sim bomb --runs 10000 --sf 1,2,4,7,10,14,19,25,25,0 "
            "--fac 1,1,1,1,1,1,1,1,1,1 --intercepted 0,0,0,0,0,0,0,0,0,0 "
            "--factory-destruction on --repair-cost on");
}

TEST(CommandText, ReadsBackAsTheSameOptions) {
  SimOptions sweep = airOptions();
  sweep.sweepCombatValue = true;
  SimOptions unseeded = bombOptions();
  unseeded.seed.reset();
  for (const SimOptions& options : {airOptions(), sweep, bombOptions(), unseeded}) {
    const std::string text = commandLineText(options);
    const SimOptions back = readBack(text);
    EXPECT_EQ(back.command, options.command) << text;
    AirCombatSettings air = options.air;
    // The parser refuses --cv beside "--sweep cv", so a sweep's text cannot carry the combat
    // value. The one read back is the default, not the -9 set in airOptions, and is taken over so
    // that the other settings can still be compared as a whole.
    if (options.sweepCombatValue)
      air.combatValue = back.air.combatValue;  // the sweep plays every CV
    EXPECT_EQ(back.air, air) << text;
    EXPECT_EQ(back.bomb, options.bomb) << text;
    EXPECT_EQ(back.seed, options.seed) << text;
    EXPECT_EQ(back.sweepCombatValue, options.sweepCombatValue) << text;
  }
}

}  // namespace quellstone::cli
