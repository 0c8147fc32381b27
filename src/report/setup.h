// A setup: which simulator, its settings and the seed of its series. Every
// answer is about one (a game's log about none: it has no settings); the
// flags and a link's parameters fill it in.
#pragma once

#include <cstdint>
#include <optional>

#include "air_combat.h"
#include "bombardment.h"

namespace quellstone::report {

// The simulators, then the game's log, whose events are of theirs.
enum class Command { air, bomb, luck };

struct Setup {
  Command command = Command::air;
  AirCombatSettings air = kAirCombatDefaults;
  BombardmentSettings bomb = kBombardmentDefaults;
  std::optional<std::uint32_t> seed;  // none: seeded from the time of day
};

// A simulator's setup as its window opens: the defaults, without a seed.
inline Setup defaultSetup(Command command) {
  Setup setup;
  setup.command = command;
  return setup;
}

// The runs of the setup's series.
inline std::int32_t runsOf(const Setup& setup) {
  return setup.command == Command::air ? setup.air.runs : setup.bomb.runs;
}

}  // namespace quellstone::report
