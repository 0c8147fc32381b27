#include "answering.h"

#include <algorithm>
#include <array>

#include "air_series.h"
#include "bomb_series.h"
#include "bomb_spread.h"
#include "luck.h"
#include "run_shown.h"
#include "versus.h"
#include "what_if.h"

namespace quellstone::report {

namespace {

// Each answer about the setup itself, in the order they are told: its section
// where the request asks for it.
using SectionAsked = std::unique_ptr<SetupSection> (*)(const Request& request);

const std::array<SectionAsked, 2> kSetupSections{
    [](const Request& r) { return r.distribution ? spreadSection(r.setup.bomb) : nullptr; },
    [](const Request& r) { return r.whatIf ? whatIfSection(r.setup) : nullptr; },
};

SetupSections sectionsOf(const Request& request) {
  SetupSections sections;
  for (const SectionAsked section : kSetupSections) {
    if (auto asked = section(request)) sections.push_back(std::move(asked));
  }
  return sections;
}

Attachments attachmentsOf(const Request& request) {
  Attachments attachments;
  for (auto& section : sectionsOf(request)) attachments.push_back(std::move(section));
  return attachments;
}

std::unique_ptr<Answer> playAir(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  Attachments attachments = attachmentsOf(request);
  if (request.show) {
    const AirSeriesShowing showing =
        playAirSeriesShowing(setup, seed, request.exact, *request.show);
    attachments.push_back(runAttachment(setup, *request.show, showing.run));
    return airSeriesAnswer({showing.result}, false, std::move(attachments));
  }
  const std::vector<AirSeriesResult> results =
      playAirCombat(setup, seed, request.sweepCombatValue, request.exact);
  return airSeriesAnswer(results, request.sweepCombatValue, std::move(attachments));
}

std::unique_ptr<Answer> playBomb(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  Attachments attachments = attachmentsOf(request);
  if (!request.show) {
    return bombSeriesAnswer(playBombardment(setup.bomb, seed), request.exact,
                            std::move(attachments));
  }
  const BombSeriesShowing showing = playBombSeriesShowing(setup, seed, *request.show);
  attachments.push_back(runAttachment(setup, *request.show, showing.run));
  return bombSeriesAnswer(showing.result, request.exact, std::move(attachments));
}

std::unique_ptr<Answer> answerSetup(const Request& request) {
  if (!request.playSeries) return setupAnswer(request.setup, sectionsOf(request));
  const std::uint32_t seed = chooseSeed(request.setup);
  if (request.versus) return versusAnswer(request.setup, *request.versus, seed, request.exact);
  if (request.setup.command == Command::air) return playAir(request, seed);
  return playBomb(request, seed);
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

std::unique_ptr<Answer> answerTo(const Request& request) {
  const auto row =
      std::find_if(kCommandAnswers.begin(), kCommandAnswers.end(),
                   [&](const CommandAnswer& c) { return c.command == request.setup.command; });
  return row->answer(request);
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
