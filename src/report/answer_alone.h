// What quellstone-sim answers for one setup on its own: its series with what
// is told beside it, or the answers about the setup alone without a series.
// The command line's answer of one setup is this; a comparison answers each of
// its two setups so, and tells more of the series' results that it keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "answer.h"
#include "asked.h"
#include "play.h"
#include "run_start.h"

namespace quellstone::report {

struct AnsweredAlone {
  std::unique_ptr<Answer> answer;
  // The series' result where one series was played (none for the sweep's
  // several), and the start of the run shown, where one is asked for and was so.
  std::optional<AirSeriesResult> air;
  std::optional<BombSeriesResult> bomb;
  std::optional<RunStart> run;
};

// The series from the seed where the request plays one.
AnsweredAlone answerAlone(const Request& request, std::uint32_t seed);

}  // namespace quellstone::report
