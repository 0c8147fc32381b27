/*
 * Makes the words for sharing an answer: the controls' texts, the titles and the copied results. A
 * title is built in layers: airSituation or bombSituation describes one setup, situationText picks
 * between them by the command, and sharedTitle puts the simulator's name in front. For two setups,
 * comparisonTitle has situationBeside word B so that it can be told from A.
 */
#include "sharing.h"

#include <algorithm>

#include "air_series.h"
#include "bomb_series.h"
#include "figure_texts.h"
#include "link.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kTitleStart = "Quellstone Simulator: ";

// A nightfighter is a fighter that the night mission does not hinder.
std::string aircraftText(bool bomber, bool nightfighter) {
  // The bomber flag wins: where both are set, the nightfighter flag goes untold.
  if (bomber) return "bomber";
  return nightfighter ? "nightfighter" : "fighter";
}

// Settings such as the number of runs are not told here, so two different setups can give the same
// text; situationBeside allows for that.
std::string airSituation(const AirCombatSettings& air) {
  std::string text = "air combat at CV " + signedText(air.combatValue) + ", " +
                     aircraftText(air.activeBomber != 0, air.activeNightfighter != 0) + " vs. " +
                     aircraftText(air.inactiveBomber != 0, air.inactiveNightfighter != 0);
  if (air.nightMission != 0) text += ", at night";
  return text;
}

std::string bombSituation(const Setup& setup) {
  return "strategic bombardment of " + std::to_string(kTargetRows) + " targets, SF " +
         valueFlag(Command::bomb, kStrategicFactorsFlag)->show(setup);
}

// B as the title names it beside A: its situation, or where that reads as A's,
// the settings it changes.
std::string situationBeside(const Setup& a, const Setup& b) {
  // This test comes first because equal setups also share a situation text, and would fall through
  // to a list of changes with none to name.
  if (sameSettings(a, b)) return "the same setup";
  const std::string situation = situationText(b);
  if (situation != situationText(a)) return situation;
  std::string changes = changedSettings(a, b);
  // The changes come joined by "&", as in a link's query; a title sets them apart with spaces, so
  // "runs=500&repair-cost=off" reads "runs=500 repair-cost=off".
  std::replace(changes.begin(), changes.end(), '&', ' ');
  return "the same with " + changes;
}

}  // namespace

Json sharingWords() {
  return {
      {"share", "Share"},
      {"copy", "Copy results"},
      {"linkCopied", "Link copied."},
      {"resultsCopied", "Results copied, with the link."},
      {"linkRefused", "The clipboard is not open to this page: copy the link below by hand."},
      {"resultsRefused", "The clipboard is not open to this page: copy the results below by hand."},
      {"linkField", "Link"},
      {"resultsField", "Results"}};
}

std::string situationText(const Setup& setup) {
  return setup.command == Command::air ? airSituation(setup.air) : bombSituation(setup);
}

std::string sharedTitle(std::string_view subject) {
  return std::string(kTitleStart) + std::string(subject);
}

std::string situationTitle(const Setup& setup) { return sharedTitle(situationText(setup)); }

std::string comparisonTitle(const Setup& a, const Setup& b) {
  return sharedTitle(situationText(a) + " (A) against " + situationBeside(a, b) + " (B)");
}

std::string copyTextOf(const SlicedSeries& played) {
  // The series is asked only for the result of its own command.
  if (played.command() == Command::air) return airCopyText(played.airResult(), Telling::table);
  return bombCopyText(played.bombResult(), Telling::table);
}

}  // namespace quellstone::report
