/*
 * Turns a request into an answer, playing the series it needs. answerTo chooses the seed once and
 * hands it to the command's function, which plays the plain series or, where a run is to be shown,
 * one that yields the result and that run together. answerOf and viewOf play nothing: they read a
 * series already played in slices.
 */
#include "requests.h"

#include "air_series.h"
#include "bomb_series.h"
#include "bomb_spread.h"
#include "run_shown.h"

namespace quellstone::report {

namespace {

std::unique_ptr<Answer> airAnswer(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  if (!request.show) {
    return airSeriesAnswer(playAirCombat(setup, seed, request.sweepCombatValue, request.exact),
                           request.sweepCombatValue);
  }
  const AirSeriesShowing played = playAirSeriesShowing(setup, seed, request.exact, *request.show);
  Attachments attachments;
  attachments.push_back(runAttachment(setup, *request.show, played.run));
  return airSeriesAnswer({played.result}, false, std::move(attachments));
}

std::unique_ptr<Answer> bombAnswer(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  Attachments attachments;
  // The distribution is attached before the run shown, and the answer receives them in that order.
  if (request.distribution) attachments.push_back(spreadAttachment(setup.bomb));
  if (!request.show) {
    return bombSeriesAnswer(playBombardment(setup.bomb, seed), request.exact,
                            std::move(attachments));
  }
  const BombSeriesShowing played = playBombSeriesShowing(setup, seed, *request.show);
  attachments.push_back(runAttachment(setup, *request.show, played.run));
  return bombSeriesAnswer(played.result, request.exact, std::move(attachments));
}

}  // namespace

std::unique_ptr<Answer> answerTo(const Request& request) {
  // Without a series no seed is needed, so this comes before one is chosen.
  if (!request.playSeries) return spreadAnswer(request.setup);
  const std::uint32_t seed = chooseSeed(request.setup);
  if (request.setup.command == Command::air) return airAnswer(request, seed);
  return bombAnswer(request, seed);
}

std::unique_ptr<Answer> answerOf(const SlicedSeries& played) {
  if (played.command() == Command::air) return airSeriesAnswer({played.airResult()}, false);
  // The exact odds are asked for here without a choice, just as airResult() includes them for the
  // air combat.
  return bombSeriesAnswer(played.bombResult(), true);
}

Json viewOf(const SlicedSeries& played) {
  if (played.command() == Command::air) return airView(played.airResult());
  return bombView(played.bombResult());
}

}  // namespace quellstone::report
