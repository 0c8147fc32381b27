/*
 * Answers one request about one setup. Without a series, the answer is made of the sections about
 * the setup alone. With one, the command chooses between the air and the bomb path. Both paths
 * build the attachments first, play the series from the seed, add a run shown as the last
 * attachment and hand it all to the series' answer. The series' result and the shown run are
 * returned beside the answer, so that a caller can use them without playing again.
 */
#include "answer_alone.h"

#include <array>

#include "air_series.h"
#include "best_split.h"
#include "bomb_series.h"
#include "bomb_spread.h"
#include "link.h"
#include "run_shown.h"
#include "what_if.h"

namespace quellstone::report {
namespace {

// Each answer about the setup itself, in the order they are told: its section
// where the request asks for it.
using SectionAsked = std::unique_ptr<SetupSection> (*)(const Request& request);

std::unique_ptr<SetupSection> bestSplitAsked(const Request& r) {
  if (!r.bestSplit) return nullptr;
  return bestSplitSection(r.setup, *r.bestSplit, bestSplitQuery(r.setup, *r.bestSplit));
}

// A row gives null where its answer is not asked for, and sectionsOf leaves it out.
const std::array<SectionAsked, 3> kSetupSections{
    [](const Request& r) { return r.distribution ? spreadSection(r.setup.bomb) : nullptr; },
    [](const Request& r) { return r.whatIf ? whatIfSection(r.setup, r.whatIfOrder) : nullptr; },
    bestSplitAsked,
};

SetupSections sectionsOf(const Request& request) {
  SetupSections sections;
  for (const SectionAsked section : kSetupSections) {
    if (auto asked = section(request)) sections.push_back(std::move(asked));
  }
  return sections;
}

// Moves the sections one by one into the list that a series' answer takes, which can hold a run
// shown as well.
Attachments attachmentsOf(const Request& request) {
  Attachments attachments;
  for (auto& section : sectionsOf(request)) attachments.push_back(std::move(section));
  return attachments;
}

AnsweredAlone playAir(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  Attachments attachments = attachmentsOf(request);
  // This branch never looks at the sweep and tells the answer false for it; kShowExcludes refuses
  // the two flags together.
  if (request.show) {
    const AirSeriesShowing showing =
        playAirSeriesShowing(setup, seed, request.exact, *request.show);
    attachments.push_back(runAttachment(setup, *request.show, showing.run));
    return {airSeriesAnswer({showing.result}, false, std::move(attachments)), showing.result,
            std::nullopt, showing.run};
  }
  const std::vector<AirSeriesResult> results =
      playAirCombat(setup, seed, request.sweepCombatValue, request.exact);
  std::unique_ptr<Answer> answer =
      airSeriesAnswer(results, request.sweepCombatValue, std::move(attachments));
  // A sweep has one result per CV and none that stands for the setup, so air stays empty.
  if (request.sweepCombatValue)
    return {std::move(answer), std::nullopt, std::nullopt, std::nullopt};
  return {std::move(answer), results.front(), std::nullopt, std::nullopt};
}

AnsweredAlone playBomb(const Request& request, std::uint32_t seed) {
  const Setup& setup = request.setup;
  Attachments attachments = attachmentsOf(request);
  if (!request.show) {
    // The answer is built from the result before the result is moved out.
    BombSeriesResult result = playBombardment(setup.bomb, seed);
    std::unique_ptr<Answer> answer =
        bombSeriesAnswer(result, request.exact, std::move(attachments));
    return {std::move(answer), std::nullopt, std::move(result), std::nullopt};
  }
  BombSeriesShowing showing = playBombSeriesShowing(setup, seed, *request.show);
  attachments.push_back(runAttachment(setup, *request.show, showing.run));
  std::unique_ptr<Answer> answer =
      bombSeriesAnswer(showing.result, request.exact, std::move(attachments));
  return {std::move(answer), std::nullopt, std::move(showing.result), showing.run};
}

}  // namespace

AnsweredAlone answerAlone(const Request& request, std::uint32_t seed) {
  if (!request.playSeries) return {setupAnswer(request.setup, sectionsOf(request)), {}, {}, {}};
  // Every command but air falls through to the bombardment, so a luck request must be answered
  // before this.
  if (request.setup.command == Command::air) return playAir(request, seed);
  return playBomb(request, seed);
}

}  // namespace quellstone::report
