// What one call of quellstone-sim asks for: which simulator, its settings, the
// seed and the form of the output. The command line fills it in.
#pragma once

#include <cstdint>
#include <optional>

#include "air_combat.h"
#include "bombardment.h"

namespace quellstone::report {

enum class Command { air, bomb };
enum class OutputFormat { people, json, csv };

struct SimOptions {
  Command command = Command::air;
  AirCombatSettings air = kAirCombatDefaults;
  BombardmentSettings bomb = kBombardmentDefaults;
  std::optional<std::uint32_t> seed;  // none: seeded from the time of day
  OutputFormat format = OutputFormat::people;
  bool exact = false;
  bool sweepCombatValue = false;  // air: one series per CV from -9 to 8
  bool distribution = false;      // bomb: the exact distribution of a run's figures
  bool playSeries = true;         // false: the distribution alone, without a series
};

// The runs of each series that the options ask for.
inline std::int32_t runsOf(const SimOptions& options) {
  return options.command == Command::air ? options.air.runs : options.bomb.runs;
}

}  // namespace quellstone::report
