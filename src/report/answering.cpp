#include "answering.h"

#include "air_series.h"
#include "bomb_series.h"
#include "bomb_spread.h"
#include "run_shown.h"
#include "versus.h"
#include "what_if.h"

namespace quellstone::report {

namespace {

// What the request asks about the setup itself, in the order it is told.
SetupSections sectionsOf(const Request& request) {
  SetupSections sections;
  if (request.distribution) sections.push_back(spreadSection(request.setup.bomb));
  if (request.whatIf) sections.push_back(whatIfSection(request.setup));
  return sections;
}

Attachments attachmentsOf(const Request& request) {
  Attachments attachments;
  for (auto& section : sectionsOf(request)) attachments.push_back(std::move(section));
  return attachments;
}

PlayedSetup playAir(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  PlayedSetup played{setup, nullptr, std::nullopt, std::nullopt};
  played.setup.seed = seed;
  Attachments attachments = attachmentsOf(request);
  if (request.show) {
    const AirSeriesShowing showing =
        playAirSeriesShowing(setup, seed, request.exact, *request.show);
    attachments.push_back(runAttachment(setup, *request.show, showing.run));
    played.air = showing.result;
    played.answer = airSeriesAnswer({showing.result}, false, std::move(attachments));
    return played;
  }
  const std::vector<AirSeriesResult> results =
      playAirCombat(setup, seed, request.sweepCombatValue, request.exact);
  played.air = results.front();
  played.answer = airSeriesAnswer(results, request.sweepCombatValue, std::move(attachments));
  return played;
}

PlayedSetup playBomb(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  PlayedSetup played{setup, nullptr, std::nullopt, std::nullopt};
  played.setup.seed = seed;
  Attachments attachments = attachmentsOf(request);
  if (request.show) {
    BombSeriesShowing showing = playBombSeriesShowing(setup, seed, *request.show);
    attachments.push_back(runAttachment(setup, *request.show, showing.run));
    played.bomb = std::move(showing.result);
  } else {
    played.bomb = playBombardment(setup.bomb, seed);
  }
  played.answer = bombSeriesAnswer(*played.bomb, request.exact, std::move(attachments));
  return played;
}

PlayedSetup play(const Request& request, std::uint32_t seed) {
  return request.setup.command == Command::air ? playAir(request, seed) : playBomb(request, seed);
}

}  // namespace

std::unique_ptr<Answer> answerTo(const Request& request) {
  if (!request.playSeries) return setupAnswer(request.setup, sectionsOf(request));
  const std::uint32_t seed = chooseSeed(request.setup);
  if (!request.versus) return play(request, seed).answer;
  Request b = request;
  b.setup = *request.versus;
  b.versus.reset();
  return versusAnswer(play(request, seed), play(b, seed));
}

Json comparison(const Setup& a, const Setup& b) {
  if (!a.seed) return {{"json", nullptr}, {"view", versusView(a, b, nullptr, nullptr)}};
  const auto asked = [](const Setup& setup) {
    Request request = requestOf(setup);
    request.exact = true;
    return request;
  };
  PlayedSetup playedA = play(asked(a), *a.seed);
  PlayedSetup playedB = play(asked(b), *a.seed);
  Json view = versusView(a, b, &playedA, &playedB);
  return {{"json", versusAnswer(std::move(playedA), std::move(playedB))->json()},
          {"view", std::move(view)}};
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
