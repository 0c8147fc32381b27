/*
 * Sends each request to what answers it, by its command, and turns a series played in slices into
 * an answer or a page's view. For a simulator the card is tried first, then a comparison, and
 * otherwise the setup is answered on its own.
 */
#include "answering.h"

#include <algorithm>
#include <array>

#include "air_series.h"
#include "answer_alone.h"
#include "bomb_series.h"
#include "luck.h"
#include "odds_card.h"
#include "versus.h"

namespace quellstone::report {

namespace {

std::unique_ptr<Answer> answerSetup(const Request& request) {
  // Comes before the seed, because the card plays nothing.
  if (request.card) return oddsCardAnswer(request.setup);
  // Without a series no seed is drawn.
  const std::uint32_t seed = request.playSeries ? chooseSeed(request.setup) : 0;
  if (request.versus) return versusAnswer(request, seed);
  return answerAlone(request, seed).answer;
}

// How each command is answered: a simulator about its setup, the luck about a game's events.
struct CommandAnswer {
  Command command;
  std::unique_ptr<Answer> (*answer)(const Request& request);
};

const std::array<CommandAnswer, 3> kCommandAnswers{{
    {Command::air, answerSetup},
    {Command::bomb, answerSetup},
    {Command::luck, [](const Request& r) { return luckAnswer(r.game); }},
}};

}  // namespace

// The row found is used directly, so every command that can arrive here needs one in the table.
std::unique_ptr<Answer> answerTo(const Request& request) {
  const auto row =
      std::find_if(kCommandAnswers.begin(), kCommandAnswers.end(),
                   [&](const CommandAnswer& c) { return c.command == request.setup.command; });
  return row->answer(request);
}

std::unique_ptr<Answer> answerOf(const SlicedSeries& played) {
  // This false says that the one result is no sweep; the bombardment's true below asks for the
  // exact odds.
  if (played.command() == Command::air) return airSeriesAnswer({played.airResult()}, false);
  return bombSeriesAnswer(played.bombResult(), true);
}

Json viewOf(const SlicedSeries& played) {
  if (played.command() == Command::air) return airView(played.airResult());
  return bombView(played.bombResult());
}

}  // namespace quellstone::report
