/*
 * Answers the game page: it shows the game that a link holds, adds, removes or opens events, and
 * supplies the page's words and form fields. The game lives in the link itself, so nothing is kept
 * between calls; each change reads the events from a query or a log's text and returns a new query
 * through changed. Parsing and checking are left to the game log's functions, and the form fields
 * are built from the same names and limits that those read. Problems come back as alerts in the
 * answer.
 */
#include "game_page.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "air_outcomes.h"
#include "bombardment_distribution.h"
#include "figure_texts.h"
#include "flags.h"
#include "game_log.h"
#include "link.h"
#include "luck.h"
#include "sharing.h"
#include "value_readers.h"

namespace quellstone::report {
namespace {

std::string allowedGameParameters() {
  return std::string(kLogParameter) + ", " + std::string(kFigureParameter);
}

std::string unknownParameterText(std::string_view name, const std::string& allowed) {
  return "unknown parameter " + inQuotes(name) + "; allowed parameters: " + allowed;
}

Json alertOf(const std::string& problem) {
  return problem.empty() ? Json::array() : Json::array({problem});
}

// The answer to a change: the game's link with its events, or the problem.
Json changed(const LogReading& reading, std::optional<std::size_t> event = std::nullopt) {
  // On failure the query is null, which tells a refused change from a game that has become empty,
  // whose query is "log=". The event's number is given only with success, so a caller may pass one
  // worked out from a failed reading.
  const bool done = reading.problem.empty();
  return {{"query", done ? Json(gameLogQuery(reading.events)) : Json(nullptr)},
          {"alert", alertOf(reading.problem)},
          {"event", done && event ? Json(*event) : Json(nullptr)}};
}

// The figure a link names, or the problem with it: one of the figures a game may have.
Problem readFigure(const LinkParameter& parameter, std::string& figure) {
  const std::vector<std::string> keys = luckFigureKeys();
  if (std::find(keys.begin(), keys.end(), parameter.value) != keys.end()) {
    figure = parameter.value;
    return std::nullopt;
  }
  // These are views into keys, which must stay alive until the message is joined.
  std::vector<std::string_view> allowed(keys.begin(), keys.end());
  return std::string(kFigureParameter) + ": " +
         (parameter.hasValue ? *notAllowed(parameter.value) : std::string("value missing")) +
         "; allowed values: " + joined(allowed, ", ");
}

// ---- The "Add to my game" form

Json choice(std::string_view value, std::string_view label) {
  return {{"value", value}, {"label", label}};
}

// The side's counter is a pointer to a member of the outcome row, so one table of rows serves both
// sides: each row gives its label and, through the pointer, this side's tally name. Those names
// are the words readEnded takes. The last row is the one chosen at first.
Json sideOutcomes(const AirSide& side) {
  Json choices = Json::array();
  for (const OutcomeRow& row : kOutcomeRows) {
    choices.push_back(choice(kTallyNames[row.*side.counter], row.label));
  }
  return {{"label", side.names.aircraft},
          {"choices", choices},
          {"default", kTallyNames[kOutcomeRows.back().*side.counter]}};
}

// Values and labels go together by position, and the first value is the default, as it is for an
// event line that leaves "mine" out. Reordering the names would change both.
Json mineField(std::string_view legend, std::span<const std::string_view> values,
               std::array<std::string_view, 2> labels) {
  return {{"name", kMineParameter},
          {"legend", legend},
          {"kind", "choice"},
          {"choices", {choice(values[0], labels[0]), choice(values[1], labels[1])}},
          {"default", values[0]}};
}

Json airForm() {
  Json parts = Json::array();
  for (const AirSide& side : kAirSides) parts.push_back(sideOutcomes(side));
  return {{"fields",
           {mineField("Your aircraft", kAirMineNames,
                      {kActiveSideNames.aircraft, kInactiveSideNames.aircraft}),
            {{"name", kEndedParameter},
             {"legend", "What became of each aircraft"},
             {"kind", "parts"},
             {"parts", parts}}}}};
}

Json destroyedPart(std::string_view label, int highest) {
  return {{"label", label}, {"range", {{"lowest", 0}, {"highest", highest}}}, {"default", "0"}};
}

// Points stand before factories because readDestroyed takes them in that order. Each has its own
// highest value here, while whether the two can occur together is judged only when the event is
// added.
Json bombForm() {
  return {{"fields",
           {mineField("The raid", kRaidMineNames, {"Your raid", "A raid on you"}),
            {{"name", kDestroyedParameter},
             {"legend", "What it destroyed over all its rows"},
             {"kind", "parts"},
             {"parts",
              {destroyedPart("Points", kMostRunPoints),
               destroyedPart("Factories", kMostRunFactories)}}}}}};
}

}  // namespace

Json gameView(std::string_view query) {
  GameLinkReading link = readGameLink(query);
  std::string figure;
  // The first problem wins: the log's own, then those of the other parameters in the link's order.
  // Any of them, even a wrong figure alone, leaves the page with no events and an alert.
  std::string problem = link.log.problem;
  for (const LinkParameter& parameter : link.others) {
    if (!problem.empty()) break;
    if (parameter.name != kFigureParameter) {
      problem = unknownParameterText(parameter.name, allowedGameParameters());
    } else if (Problem bad = readFigure(parameter, figure)) {
      problem = *bad;
    }
  }
  const std::vector<GameEvent> events =
      problem.empty() ? link.log.events : std::vector<GameEvent>{};
  // A game without events gets no luck view and an empty query, so its link is the bare page and
  // not "log=".
  Json luck = events.empty() ? Json(nullptr) : luckPageView(events, figure);
  std::string written = events.empty() ? "" : gameLogQuery(events);
  // The figure goes into the link only when the view reports that it drew the very one asked for;
  // a link whose figure this game does not show is written back without it.
  if (!luck.is_null() && luck["chart"]["figure"] == figure) {
    written.append("&").append(kFigureParameter).append("=").append(figure);
  }
  return {
      {"query", written},
      {"alert", alertOf(problem)},
      {"title", sharedTitle("your game of " + countText(static_cast<std::int64_t>(events.size()),
                                                        "event", "events"))},
      {"file", gameLogText(events)},
      {"luck", std::move(luck)}};
}

// The query is a simulator's link with the game's log, the side and the outcome mixed in. It is
// read twice: once for the log and the event's words, once by readLink for the settings.
Json addedToGame(std::string_view tool, std::string_view query) {
  const std::optional<Command> simulator = simulatorNamed(tool);
  if (!simulator) return changed({{}, unknownSimulatorText(tool)});
  const GameLinkReading link = readGameLink(query);
  if (!link.log.problem.empty()) return changed(link.log);
  std::string mine;
  std::string outcome;
  for (const LinkParameter& parameter : link.others) {
    if (parameter.name == kMineParameter) mine = parameter.value;
    if (parameter.name == outcomeParameter(*simulator)) outcome = parameter.value;
  }
  // The settings are the simulator's link's; what else the query holds is the event's.
  QuerySettings settings = readLink(tool, query);
  // readLink may object to the three names that are not the simulator's, so those objections are
  // dropped. What remains is a real problem with the settings, such as the other simulator's
  // outcome parameter, and the first one is told.
  std::erase_if(settings.problems, [&](const QueryProblem& problem) {
    return problem.parameter == kLogParameter || problem.parameter == kMineParameter ||
           problem.parameter == outcomeParameter(*simulator);
  });
  if (!settings.problems.empty()) return changed({{}, settings.problems.front().message});
  const LogReading added = withEvent(link.log.events, settings.setup, mine, outcome);
  // The new event is last, so the size of the list is its number counted from 1, the way
  // removedFromGame takes it.
  return changed(added, added.events.size());
}

Json removedFromGame(std::string_view query) {
  GameLinkReading link = readGameLink(query);
  if (!link.log.problem.empty()) return changed(link.log);
  std::vector<GameEvent>& events = link.log.events;
  const auto number =
      std::find_if(link.others.begin(), link.others.end(),
                   [](const LinkParameter& p) { return p.name == kEventParameter; });
  // The range ends at the number of events, so in an empty game it runs from 1 to 0 and no number
  // is accepted.
  const auto most = static_cast<std::int64_t>(events.size());
  std::int32_t removed = 0;
  const Problem problem = number == link.others.end()
                              ? Problem("value missing")
                              : readWholeNumber(number->value, 1, most, removed);
  if (problem) {
    return changed({{},
                    std::string(kEventParameter) + ": " + *problem +
                        "; allowed values: whole numbers from 1 to " + std::to_string(most)});
  }
  // Events are numbered from 1: number 3 erases index 2. The range check above keeps the iterator
  // inside the list.
  events.erase(events.begin() + (removed - 1));
  return changed(link.log);
}

// The file may spell out every setting, but the query that comes back holds only those that differ
// from the defaults. A log with no event is a problem here, unlike an empty game's link.
Json openedLog(std::string_view text) { return changed(readGameLog(text)); }

// The forms are keyed by the simulators' command names, the same words that addedToGame takes as
// its tool.
Json gameWords() {
  return {
      {"tool", commandName(Command::luck)},
      {"title", commandTitle(Command::luck)},
      {"heading", "Your game against the exact odds"},
      {"hint",
       "Each figure is a sum over your game's events, told against the exact odds of every event: "
       "how often a game of the same events went worse for you, equal results counted half. Set "
       "up a simulator as an engagement stood and choose \"Add to my game\" once it is played, "
       "or open a log."},
      {"empty", "No event yet."},
      {"open", "Open a log…"},
      {"save", "Save the log"},
      {"fileName", "game.txt"},
      {"chartHeading", "How games like yours went"},
      {"chartHint",
       "The chance of each value for a game of the same events, yours marked. Choose a figure "
       "above to draw its own; point at a value, or tab to the chart and move along it with the "
       "arrow keys, to read it."},
      {"add",
       {{"button", "Add to my game"},
        {"heading", "What happened"},
        {"hint",
         "The settings above are the engagement's; tell which side was yours and how it "
         "ended, and it joins your game's events."},
        {"submit", "Add"},
        {"cancel", "Cancel"},
        {"forms",
         {{commandName(Command::air), airForm()}, {commandName(Command::bomb), bombForm()}}}}},
  };
}

}  // namespace quellstone::report
