// What one call of quellstone-sim asks for: a setup, the form of the output
// and what to answer beside the series; or a game's events. The command line
// fills it in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "best_split_search.h"
#include "game_luck.h"
#include "run_choice.h"
#include "setup.h"

namespace quellstone::report {

enum class OutputFormat { people, json, csv };

struct Request {
  Setup setup;
  OutputFormat format = OutputFormat::people;
  bool exact = false;
  bool sweepCombatValue = false;  // air: one series per CV from -9 to 8
  bool distribution = false;      // bomb: the exact distribution of a run's figures
  bool playSeries = true;         // false: the answers about the setup alone, without a series
  std::optional<RunChoice> show;  // a run of the series, die by die
  bool whatIf = false;            // every one-step change's exact odds
  // The figure that orders the changes, by its name in the list ("AX2"); none: the list's order.
  std::optional<std::string> whatIfOrder;
  std::optional<Setup> versus;        // setup B, compared with the setup as A
  std::optional<SplitAim> bestSplit;  // bomb: the best splits of the force, by the aim
  bool card = false;                  // the odds card alone, without a series
  std::vector<GameEvent> game;        // luck: the events of the game's log, each of a simulator
};

// The setup whose series the answers beside it tell of, its run shown: B in
// a comparison.
inline const Setup& setupToldOf(const Request& request) {
  return request.versus ? *request.versus : request.setup;
}

// Nothing asked of the setup but its series, for people.
inline Request requestOf(const Setup& setup) {
  Request request;
  request.setup = setup;
  return request;
}

}  // namespace quellstone::report
