// How one call of quellstone-sim is answered: the series it asks for, played
// from its seed, with what it asks to be told beside them; or, for an answer
// about the setup alone, no series at all; or a game's luck.
#pragma once

#include <memory>

#include "answer.h"
#include "asked.h"
#include "play.h"

namespace quellstone::report {

std::unique_ptr<Answer> answerTo(const Request& request);

// A series played in slices, once done: answered as quellstone-sim answers
// its setup and seed with --exact, and as the page's view of a result lays it out.
std::unique_ptr<Answer> answerOf(const SlicedSeries& played);
Json viewOf(const SlicedSeries& played);

}  // namespace quellstone::report
