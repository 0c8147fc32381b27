// A game's log: one event a line, each a link's query and what happened,
// "air?cv=0&night=on&mine=active&ended=AX1,DC" or
// "bomb?sf=14,14,2,0,0,0,0,0,0,0&mine=bombers&destroyed=5,1", read with every
// setting in the link's words and each outcome checked against the odds; and
// written back, as the file the command line reads and as a page link's query.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game_luck.h"
#include "link.h"
#include "setup.h"
#include "value_readers.h"

namespace quellstone::report {

// The game link's parameter that holds the whole log:
// "#luck?log=air?cv=0;ended=AX1,DC~bomb?destroyed=5,1". Its events stand
// apart by "~" and an event's pairs by ";", which no value of an event holds.
inline constexpr std::string_view kLogParameter = "log";

// What an event line says beside the settings: whose side is the player's,
// and what happened.
inline constexpr std::string_view kMineParameter = "mine";
inline constexpr std::string_view kEndedParameter = "ended";          // "AX1,DC"
inline constexpr std::string_view kDestroyedParameter = "destroyed";  // "5,1": points, factories

// The player's side: his aircraft the active or the inactive one; his raid,
// or a raid on his targets. The engine's default first.
inline constexpr std::array<std::string_view, 2> kAirMineNames{"active", "inactive"};
inline constexpr std::array<std::string_view, 2> kRaidMineNames{"bombers", "targets"};

// The most events a log may hold: far more than a game has, and few enough
// that a log of the widest raids is told within seconds.
inline constexpr std::size_t kMostGameEvents = 10'000;

struct LogReading {
  std::vector<GameEvent> events;
  // The first problem, in one line, as 'line 7: cv: "12" is not allowed;
  // allowed values: ...'; empty once every event was read.
  std::string problem;
};

// The text of a log file (UTF-8): blank lines and lines that begin with "#"
// are skipped, and so are the spaces around a line; settings left out take
// their defaults. A log without an event is a problem too, and so is one of
// more than kMostGameEvents. The run count, the seed, a run shown and a
// pinned setup belong to a series, not to a game's event: a line that gives
// one is refused, the keys it may hold named.
LogReading readGameLog(std::string_view text);

// The query of a game's link, "log=...", its problems named by the event's
// place: 'event 3: cv: ...'.
LogReading readGameLogQuery(std::string_view query);

// A game link's query as the page holds it, "log=...&figure=...": its log,
// read as readGameLogQuery reads it but that none, or an empty one, is a
// game of no events yet; and the query's other parameters as they stand.
struct GameLinkReading {
  LogReading log;
  std::vector<LinkParameter> others;
};
GameLinkReading readGameLink(std::string_view query);

// One event in a log's words; the problem without the line's number.
Problem readGameEvent(std::string_view line, GameEvent& event);

// The event of a simulator's setup (its run count and seed are not the
// event's) and of what happened in the log's words, as "Add to my game" takes
// them: mine "active" or "inactive" and the outcome "AX1,DC" of an air
// combat, mine "bombers" or "targets" and the outcome "5,1" of a raid; an
// empty one is a value missing.
Problem gameEventOf(const Setup& setup, std::string_view mine, std::string_view outcome,
                    GameEvent& event);

// The game's events and one more, as gameEventOf makes it; or the problem
// with it, or with a log that would hold more than kMostGameEvents.
LogReading withEvent(std::vector<GameEvent> events, const Setup& setup, std::string_view mine,
                     std::string_view outcome);

// What an event of the simulator's says happened: "ended", "destroyed".
std::string_view outcomeParameter(Command simulator);

// An event as a log's line, with every one of its settings.
std::string gameEventLine(const GameEvent& event);
// The log as a file: a line per event.
std::string gameLogText(std::span<const GameEvent> events);
// The log as a game's link's query: each event with only the settings in
// which it differs from the defaults, and whose side is the player's only
// where it is not the default.
std::string gameLogQuery(std::span<const GameEvent> events);

// For a log file that cannot be read: 'cannot read the log "game.txt": No such file or directory'.
std::string unreadableLogText(std::string_view path, std::string_view reason);

// The setup of the event's settings, without a seed.
Setup setupOf(const GameEvent& event);

}  // namespace quellstone::report
