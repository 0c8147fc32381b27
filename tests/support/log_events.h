// The events of a game's log that a test holds to be read without a problem.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game_log.h"

namespace quellstone::testing {

inline std::vector<GameEvent> eventsOf(std::string_view log) {
  const report::LogReading reading = report::readGameLog(log);
  EXPECT_EQ(reading.problem, "") << log;
  return reading.events;
}

}  // namespace quellstone::testing
