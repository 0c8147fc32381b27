#include "requests.h"

#include "air_series.h"
#include "bomb_series.h"
#include "bomb_spread.h"

namespace quellstone::report {

std::unique_ptr<Answer> answerTo(const Request& request) {
  const Setup& setup = request.setup;
  if (!request.playSeries) return spreadAnswer(setup);
  const std::uint32_t seed = chooseSeed(setup);
  if (setup.command == Command::air) {
    return airSeriesAnswer(playAirCombat(setup, seed, request.sweepCombatValue, request.exact),
                           request.sweepCombatValue);
  }
  Attachments attachments;
  if (request.distribution) attachments.push_back(spreadAttachment(setup.bomb));
  return bombSeriesAnswer(playBombardment(setup.bomb, seed), request.exact, std::move(attachments));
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
