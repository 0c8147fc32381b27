/*
 * Turns a log's text or a game link's query into checked events, and events back into either form.
 * Text is split into lines or link parts, and each part goes through readGameEvent, which fills an
 * EventDraft pair by pair and hands it to finish; only there, with the settings complete, is the
 * outcome held against the odds. The form's way in, gameEventOf, feeds the same draft steps, so
 * both ways refuse the same things in the same words. Writing runs through pairsOf and eventText,
 * which differ between file and link only in the separator and in whether defaults are spelled
 * out. A reading carries either events or a problem, not both.
 */
#include "game_log.h"

#include <algorithm>
#include <optional>

#include "bombardment_distribution.h"
#include "figure_texts.h"
#include "flags.h"
#include "link.h"

namespace quellstone::report {
namespace {

constexpr char kCommentStart = '#';
constexpr char kToolEnd = '?';
constexpr char kEventSeparator = '~';
constexpr char kPairSeparator = ';';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The carriage return is in here because lines are split at the line feed alone: a file with CRLF
// line ends leaves one at the end of each line, which would otherwise become part of the last
// value.
constexpr std::string_view kSpaces = " \t\r";

constexpr std::string_view kNoEventText =
    "the log holds no event; an event is a line such as air?ended=AX1,DC or bomb?destroyed=5,1";

std::string tooManyEventsText() {
  return "a log holds at most " + std::to_string(kMostGameEvents) + " events";
}

// A side's four counters, as the log names them.
constexpr std::span<const std::string_view> kActiveCounters =
    std::span(kTallyNames).first(kSideCounters);
// Positions in this half start again at 0, so an index found here needs kSideCounters added before
// it is a TallyIndex; readEnded does that.
constexpr std::span<const std::string_view> kInactiveCounters =
    std::span(kTallyNames).subspan(kSideCounters);

Command commandOf(const GameEvent& event) {
  return std::holds_alternative<AirCombatEvent>(event) ? Command::air : Command::bomb;
}

// ---- The pairs of an event

// An event's settings: a link's, but for the run count, which belongs to a series.
std::vector<const ValueFlag*> eventSettingFlags(Command command) {
  // Without the run count here, readPair's search does not find it and falls through to
  // belongsToSeries, which explains why it is refused.
  std::vector<const ValueFlag*> flags = settingFlags(command);
  std::erase_if(flags, [](const ValueFlag* flag) { return flag->name == kRunsFlag; });
  return flags;
}

std::span<const std::string_view> mineNames(Command command) {
  return command == Command::air ? std::span(kAirMineNames) : std::span(kRaidMineNames);
}

std::string allowedEventParameters(Command command) {
  return parameterNames(eventSettingFlags(command)) + ", " + std::string(kMineParameter) + ", " +
         std::string(outcomeParameter(command));
}

// What a link holds beside its settings, that only a series has.
bool belongsToSeries(const LinkParameter& parameter, Command command) {
  // Both lookups are dereferenced unchecked, so the run count and the seed must stay in the value
  // flags of each simulator. It must not be asked about another command.
  return parameter.name == parameterName(*valueFlag(command, kRunsFlag)) ||
         parameter.name == parameterName(*valueFlag(command, kSeedFlag)) ||
         parameter.name == kShowParameter || parameter.name.starts_with(kPinnedPrefix);
}

std::string outcomeAllowed(Command command) {
  if (command == Command::air) {
    return "the active side's counter (" + joined(kActiveCounters, ", ") +
           "), a comma and the inactive side's (" + joined(kInactiveCounters, ", ") + ")";
  }
  return "two whole numbers from 0 to " + std::to_string(kMostRunPoints) +
         ", separated by a comma: the points, then the factories";
}

std::string problemText(std::string_view name, const std::string& problem,
                        const std::string& allowed) {
  return std::string(name) + ": " + problem + "; allowed values: " + allowed;
}

// ---- What happened

// An event being read: its settings in a setup, whose side is the player's
// and its outcome as far as the line has given them.
struct EventDraft {
  Setup setup;
  std::int32_t mine = 0;
  // The value as given, read as it comes; its chance is checked once the settings are all read.
  std::optional<std::string> outcome;
  AirCombatEvent air;
  RaidEvent raid;
};

// The text is cut at the first comma, and each half must be a counter of its own side: the active
// side's first. A second comma stays in the right half and so fails as a counter's name. The event
// is written only when both halves were read.
Problem readEnded(std::string_view value, AirCombatEvent& event) {
  const std::size_t comma = value.find(',');
  std::int32_t active = 0;
  std::int32_t inactive = 0;
  if (comma == std::string_view::npos ||
      readChoice(value.substr(0, comma), kActiveCounters, active) ||
      readChoice(value.substr(comma + 1), kInactiveCounters, inactive)) {
    return notAllowed(value);
  }
  event.activeEnded = static_cast<TallyIndex>(active);
  // The choice was read as a position among the inactive side's counters; position 2 becomes
  // kSideCounters + 2 in the whole tally. Left out, the event would name a counter of the active
  // side.
  event.inactiveEnded = static_cast<TallyIndex>(kSideCounters + static_cast<std::size_t>(inactive));
  return std::nullopt;
}

Problem readDestroyed(std::string_view value, RaidEvent& event) {
  std::array<std::int32_t, 2> destroyed{};
  // One range serves both numbers, so a factory count is bounded here by the most points; whether
  // the raid can destroy that many is left to the chance check in finish.
  if (Problem problem = readList(value, 0, kMostRunPoints, destroyed)) return problem;
  event.points = destroyed[0];
  event.factories = destroyed[1];
  return std::nullopt;
}

// Needs draft.outcome to be set, as readPair does just before. It checks only the form of the
// value, since settings later in the line may still change what is possible.
Problem readOutcome(EventDraft& draft) {
  const Command command = draft.setup.command;
  const std::string& value = *draft.outcome;
  const Problem problem =
      command == Command::air ? readEnded(value, draft.air) : readDestroyed(value, draft.raid);
  if (!problem) return std::nullopt;
  return problemText(outcomeParameter(command), *problem, outcomeAllowed(command));
}

// "AX2,DC AX1,DC AC,DA": every pair of counters that has a chance.
std::string possiblePairs(const AirCombatSettings& settings) {
  // The joint odds lie in one row after another, a row for each active counter: with four counters
  // a side, active 1 and inactive 2 are at 1 * 4 + 2 = 6. The numerators are whole counts, so
  // comparing with zero is exact and no rounding can hide a rare pair.
  const AirCombatJointOdds odds = exactAirCombatJointOdds(settings);
  std::string text;
  for (std::size_t active = 0; active < kSideCounters; ++active) {
    for (std::size_t inactive = 0; inactive < kSideCounters; ++inactive) {
      if (odds.numerators[active * kSideCounters + inactive] == 0) continue;
      if (!text.empty()) text += ' ';
      text.append(kActiveCounters[active]).append(",").append(kInactiveCounters[inactive]);
    }
  }
  return text;
}

// "from 10 to 50 points", "exactly 3 factories", "no factory".
std::string rangeText(const FigureDistribution& figure, std::string_view one,
                      std::string_view many) {
  // Counts up to the first value that has a chance. The figure must have at least one such value,
  // or the loop would not end.
  int lowest = 0;
  while (figure.count(lowest) == 0) ++lowest;
  const int highest = figure.highest();
  // Asked before the two ends are compared, so that a figure that can only be 0 reads "no factory"
  // and not "exactly 0 factories". A figure from 0 to 3 still reads "from 0 to 3 factories".
  if (highest == 0) return "no " + std::string(one);
  if (lowest == highest) {
    return "exactly " + countText(lowest, one, many);
  }
  return "from " + std::to_string(lowest) + " to " + std::to_string(highest) + " " +
         std::string(many);
}

std::string raidRanges(const BombardmentSettings& settings) {
  // Points and factories are told as two separate ranges. A pair with each number inside its range
  // can still be impossible together, because the chance check looks at the pair.
  const RunDistribution run =
      RunDistribution::ofRun(settings.targets, settings.allowFactoryDestruction);
  return rangeText(run.points(), "point", "points") + " and " +
         rangeText(run.factories(), "factory", "factories");
}

std::string noChanceText(const EventDraft& draft) {
  const std::string start = std::string(outcomeParameter(draft.setup.command)) + ": " +
                            inQuotes(*draft.outcome) + " cannot happen with these settings";
  if (draft.setup.command == Command::air) {
    return start + "; possible: " + possiblePairs(draft.setup.air);
  }
  return start + ", whose target rows destroy " + raidRanges(draft.setup.bomb);
}

// The event of a complete draft, or the problem with its outcome.
Problem finish(EventDraft& draft, GameEvent& event) {
  const Command command = draft.setup.command;
  if (!draft.outcome) {
    return problemText(outcomeParameter(command), "value missing", outcomeAllowed(command));
  }
  // The settings are copied over only now, so the order of the pairs in a line does not matter:
  // "ended=AX1,DC&cv=0" makes the same event as "cv=0&ended=AX1,DC". Both events are filled, and
  // the command picks the one that is used.
  draft.air.settings = draft.setup.air;
  // Index 0 is the first of the side's names, "active" or "bombers", and also the draft's starting
  // value, so a line without "mine" means that side.
  draft.air.mineActive = draft.mine == 0;
  draft.raid.settings = draft.setup.bomb;
  draft.raid.mineBombers = draft.mine == 0;
  const bool hasChance =
      command == Command::air ? outcomeHasChance(draft.air) : outcomeHasChance(draft.raid);
  if (!hasChance) return noChanceText(draft);
  event = command == Command::air ? GameEvent(draft.air) : GameEvent(draft.raid);
  return std::nullopt;
}

// Tries the names in turn: the player's side, the outcome, the command's settings, and last what
// only a series has, which gets its own refusal in place of "unknown parameter". A name given
// twice is read twice; the later value stands, but a problem with the earlier one has already
// ended the reading.
Problem readPair(const LinkParameter& parameter, EventDraft& draft) {
  const Command command = draft.setup.command;
  if (parameter.name == kMineParameter) {
    if (!parameter.hasValue) {
      return problemText(kMineParameter, "value missing", joined(mineNames(command), ", "));
    }
    const Problem problem = readChoice(parameter.value, mineNames(command), draft.mine);
    if (!problem) return std::nullopt;
    return problemText(kMineParameter, *problem, joined(mineNames(command), ", "));
  }
  if (parameter.name == outcomeParameter(command)) {
    if (!parameter.hasValue) {
      return problemText(parameter.name, "value missing", outcomeAllowed(command));
    }
    // The text is kept beside the numbers read from it because noChanceText quotes it as the
    // player wrote it.
    draft.outcome = parameter.value;
    return readOutcome(draft);
  }
  const std::vector<const ValueFlag*> flags = eventSettingFlags(command);
  const auto flag = std::find_if(flags.begin(), flags.end(), [&](const ValueFlag* f) {
    return parameterName(*f) == parameter.name;
  });
  if (flag != flags.end()) return readLinkValue(**flag, parameter, parameter.name, draft.setup);
  if (belongsToSeries(parameter, command)) {
    return inQuotes(parameter.name) + " belongs to a series, not to a game's event; " +
           "allowed parameters: " + allowedEventParameters(command);
  }
  return "unknown parameter " + inQuotes(parameter.name) +
         "; allowed parameters: " + allowedEventParameters(command);
}

// ---- Writing an event back

struct Pair {
  std::string_view name;
  std::string value;
};

// Lists an event's pairs in the order of the settings table, then the player's side, then the
// outcome. With everySetting false a setting is left out when it shows the same text as the
// default, and the reader fills it in again from defaultSetup; the outcome has no default and is
// always written.
std::vector<Pair> pairsOf(const GameEvent& event, bool everySetting) {
  const Setup setup = setupOf(event);
  const Setup defaults = defaultSetup(setup.command);
  std::vector<Pair> pairs;
  for (const ValueFlag* flag : eventSettingFlags(setup.command)) {
    const std::string value = flag->show(setup);
    if (everySetting || value != flag->show(defaults))
      pairs.push_back({parameterName(*flag), value});
  }
  const auto* air = std::get_if<AirCombatEvent>(&event);
  const auto* raid = std::get_if<RaidEvent>(&event);
  const bool mineIsDefault = air ? air->mineActive : raid->mineBombers;
  if (everySetting || !mineIsDefault) {
    pairs.push_back({kMineParameter, std::string(mineNames(setup.command)[mineIsDefault ? 0 : 1])});
  }
  const std::string outcome =
      air ? std::string(kTallyNames[air->activeEnded]) + "," +
                std::string(kTallyNames[air->inactiveEnded])
          : std::to_string(raid->points) + "," + std::to_string(raid->factories);
  pairs.push_back({outcomeParameter(setup.command), outcome});
  return pairs;
}

std::string eventText(const GameEvent& event, bool everySetting, char separator) {
  std::string text(commandName(commandOf(event)));
  text += kToolEnd;
  bool first = true;
  for (const Pair& pair : pairsOf(event, everySetting)) {
    if (!first) text += separator;
    first = false;
    text.append(pair.name).append("=").append(pair.value);
  }
  return text;
}

// ---- Lines

std::string_view trimmed(std::string_view line) {
  const std::size_t start = line.find_first_not_of(kSpaces);
  if (start == std::string_view::npos) return {};
  return line.substr(start, line.find_last_not_of(kSpaces) - start + 1);
}

// Gives one part more than there are separators, empty ones included: "a~~b" gives "a", "" and
// "b", and an empty text gives one empty part. Places in messages rely on none being dropped. The
// parts are views, so the text must outlive them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // With no separator left, end is npos and the length far too large; substr cuts it to the rest
    // of the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Reads the events in turn; each problem is told after the event's place.
LogReading readEvents(const std::vector<std::string_view>& lines, std::string_view place,
                      bool skipsComments) {
  LogReading reading;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i]);
    if (skipsComments && (line.empty() || line.front() == kCommentStart)) continue;
    GameEvent event;
    Problem problem = readGameEvent(line, event);
    // The event is read before the limit is looked at, so one past the limit that is itself wrong
    // is told by its own problem.
    if (!problem && reading.events.size() == kMostGameEvents) problem = tooManyEventsText();
    if (problem) {
      reading.problem = std::string(place) + " " + std::to_string(i + 1) + ": " + *problem;
      // A log is taken whole or not at all; the events before the bad one are dropped.
      reading.events.clear();
      return reading;
    }
    reading.events.push_back(event);
  }
  if (reading.events.empty()) reading.problem = kNoEventText;
  return reading;
}

// A game link's log, its events as a log's lines; none for an empty one.
LogReading readLinkLog(std::string log) {
  if (log.empty()) return {};
  // Turns an event's pairs into an ordinary query, so that readGameEvent reads link and file
  // alike. The log is taken by value for this, and the views made from it are used only while it
  // lives.
  std::replace(log.begin(), log.end(), kPairSeparator, '&');
  return readEvents(splitAt(log, kEventSeparator), "event", false);
}

}  // namespace

Setup setupOf(const GameEvent& event) {
  Setup setup = defaultSetup(commandOf(event));
  if (const auto* air = std::get_if<AirCombatEvent>(&event)) {
    setup.air = air->settings;
  } else {
    setup.bomb = std::get<RaidEvent>(event).settings;
  }
  return setup;
}

Problem readGameEvent(std::string_view line, GameEvent& event) {
  const std::size_t mark = line.find(kToolEnd);
  const std::string_view tool = line.substr(0, mark);
  const std::optional<Command> command = simulatorNamed(tool);
  if (!command) {
    // A line without "?" is refused as no event only if it is not a simulator's name either. A
    // bare "air" goes on with an empty query, and finish then asks for its outcome.
    if (mark == std::string_view::npos) {
      return inQuotes(line) +
             " is not an event; an event is a link's query such as air?ended=AX1,DC or "
             "bomb?destroyed=5,1";
    }
    return unknownSimulatorText(tool);
  }
  EventDraft draft;
  draft.setup = defaultSetup(*command);
  const std::string_view query =
      mark == std::string_view::npos ? std::string_view() : line.substr(mark + 1);
  for (const LinkParameter& parameter : linkParameters(query)) {
    if (Problem problem = readPair(parameter, draft)) return problem;
  }
  return finish(draft, event);
}

Problem gameEventOf(const Setup& setup, std::string_view mine, std::string_view outcome,
                    GameEvent& event) {
  // The draft starts from the default setup and takes over only the two groups of settings, which
  // leaves the seed behind. The run counts are put back to their defaults, as an event read from a
  // line would have them; otherwise an event's settings would depend on how long a series was set.
  EventDraft draft;
  draft.setup = defaultSetup(setup.command);
  draft.setup.air = setup.air;
  draft.setup.air.runs = kAirCombatDefaults.runs;
  draft.setup.bomb = setup.bomb;
  draft.setup.bomb.runs = kBombardmentDefaults.runs;
  // A form's field left empty is a value missing.
  for (const LinkParameter& parameter :
       {LinkParameter{std::string(kMineParameter), std::string(mine), !mine.empty()},
        LinkParameter{std::string(outcomeParameter(setup.command)), std::string(outcome),
                      !outcome.empty()}}) {
    if (Problem problem = readPair(parameter, draft)) return problem;
  }
  return finish(draft, event);
}

LogReading readGameLog(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return readEvents(splitAt(text, '\n'), "line", true);
}

GameLinkReading readGameLink(std::string_view query) {
  GameLinkReading link;
  // Given more than once, the last log counts, and a problem with any is told.
  for (LinkParameter& parameter : linkParameters(query)) {
    // Once a log has a problem, later logs are passed over, so the first problem is the one kept.
    // While there is none, a later log replaces an earlier one, even if the later one is empty.
    if (parameter.name != kLogParameter) {
      link.others.push_back(std::move(parameter));
    } else if (link.log.problem.empty()) {
      link.log = readLinkLog(std::move(parameter.value));
    }
  }
  return link;
}

LogReading readGameLogQuery(std::string_view query) {
  GameLinkReading link = readGameLink(query);
  // A foreign parameter is told before any problem in the log itself.
  if (!link.others.empty()) {
    return {{},
            "unknown parameter " + inQuotes(link.others.front().name) +
                "; allowed parameters: " + std::string(kLogParameter)};
  }
  if (link.log.events.empty() && link.log.problem.empty()) link.log.problem = kNoEventText;
  return link.log;
}

LogReading withEvent(std::vector<GameEvent> events, const Setup& setup, std::string_view mine,
                     std::string_view outcome) {
  // A full log is refused before the new event is read, so its own problems are not told then.
  if (events.size() >= kMostGameEvents) return {{}, tooManyEventsText()};
  GameEvent event;
  if (Problem problem = gameEventOf(setup, mine, outcome, event)) return {{}, *problem};
  events.push_back(event);
  return {std::move(events), {}};
}

std::string_view outcomeParameter(Command simulator) {
  return simulator == Command::air ? kEndedParameter : kDestroyedParameter;
}

std::string gameEventLine(const GameEvent& event) { return eventText(event, true, '&'); }

std::string gameLogText(std::span<const GameEvent> events) {
  std::string text;
  for (const GameEvent& event : events) text += gameEventLine(event) + '\n';
  return text;
}

std::string gameLogQuery(std::span<const GameEvent> events) {
  std::string query = std::string(kLogParameter) + "=";
  for (const GameEvent& event : events) {
    // The address tells the first event from the rest, as two events may be equal. No events give
    // "log=", which readGameLink takes as a game without events and readGameLogQuery as a problem.
    if (&event != events.data()) query += kEventSeparator;
    query += eventText(event, false, kPairSeparator);
  }
  return query;
}

std::string unreadableLogText(std::string_view path, std::string_view reason) {
  return "cannot read the log " + inQuotes(path) + ": " + std::string(reason);
}

}  // namespace quellstone::report
