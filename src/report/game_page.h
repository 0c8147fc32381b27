// The Game tool of the page: a game's link, "#luck?log=...&figure=...", read
// into everything the tool shows of its luck; the log as "Add to my game", a
// removal or an opened file changes it, each answered with the game's link
// anew; and the tool's words. The game's link is quellstone-sim luck's "query".
#pragma once

#include <string_view>

#include "settings_text.h"

namespace quellstone::report {

// The page's own parameters of a game's link, beside its log: the figure
// whose distribution is drawn, and the event to remove by its number.
inline constexpr std::string_view kFigureParameter = "figure";
inline constexpr std::string_view kEventParameter = "event";

// {"query": the link's query as the page writes it (the log, and the figure
// charted where the game has it), "alert": the problems in the command line's
// words, "title": the share sheet's one line, "file": the log as "Save the
// log" writes it, "luck": luckPageView's (null for a game of no events yet)}.
// A bad log or figure is a problem, and its game has no events.
Json gameView(std::string_view query);

// What a change of the game answers: {"query": the game link's query with
// the change made (null where it cannot be), "alert": [its problem], "event":
// the number of the event added, else null}.
//
// A simulator's link query with whose side is the player's and what happened,
// as a log's line names them, and the game's log: "cv=0&...&mine=active&
// ended=AX1,DC&log=...". The run count and seed of its series are not the event's.
Json addedToGame(std::string_view tool, std::string_view query);
// The game's link query with the number of the event to remove: "log=...&event=3".
Json removedFromGame(std::string_view query);
// A log file's text, as quellstone-sim luck reads it, its problems named by line.
Json openedLog(std::string_view text);

// The tool's words and the "Add to my game" form of each simulator: {"tool",
// "title", "heading", "hint", "empty", "open", "save", "fileName",
// "chartHeading", "chartHint", "add": {"button", "heading",
// "hint", "submit", "cancel", "forms": {tool: {"fields": [{"name", "legend",
// "kind": "choice" | "parts", "choices": [{"value", "label"}], "parts":
// [{"label", "choices" or "range": {"lowest", "highest"}}]}]}}}}. A field of
// parts takes their values joined by commas, as a log's line names them.
Json gameWords();

}  // namespace quellstone::report
