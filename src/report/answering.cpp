#include "answering.h"

#include "air_series.h"
#include "answer_alone.h"
#include "bomb_series.h"
#include "odds_card.h"
#include "versus.h"

namespace quellstone::report {

std::unique_ptr<Answer> answerTo(const Request& request) {
  if (request.card) return oddsCardAnswer(request.setup);
  // Without a series no seed is drawn.
  const std::uint32_t seed = request.playSeries ? chooseSeed(request.setup) : 0;
  if (request.versus) return versusAnswer(request, seed);
  return answerAlone(request, seed).answer;
}

std::unique_ptr<Answer> answerOf(const SlicedSeries& played) {
  if (played.command() == Command::air) return airSeriesAnswer({played.airResult()}, false);
  return bombSeriesAnswer(played.bombResult(), true);
}

Json viewOf(const SlicedSeries& played) {
  if (played.command() == Command::air) return airView(played.airResult());
  return bombView(played.bombResult());
}

}  // namespace quellstone::report
