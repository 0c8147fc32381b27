// A game's luck: each figure of its events against their exact odds, told for
// people without a formula, as JSON and as CSV; and the page's views of it,
// the events one by one and the distribution of a figure.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "answer.h"
#include "game_luck.h"

namespace quellstone::report {

// A figure as JSON and CSV name it: "my_aircraft.destroyed".
std::string luckFigureKey(const LuckFigure& figure);
// Every figure's, in the order they are told.
std::vector<std::string> luckFigureKeys();

// For people "Your game: 12 events", then the figures of each family under
// its number of events, one line each: "Your aircraft: 3 destroyed where 1.8
// were expected; games like yours went worse for you 19 % of the time". As
// JSON {"luck": {"events", "figures": [{"figure", "actual", "expected",
// "p_at_most", "p_at_least", "worse"}, ...], "query"}}, the query being the
// page link's that opens the log; as CSV the header
// "figure,actual,expected,p_at_most,p_at_least,worse" and a line per figure.
// The events' outcomes must have a chance, as a read log's have.
std::unique_ptr<Answer> luckAnswer(std::vector<GameEvent> events);

// The page's list of the events: {"heading", "events": [{"number", "line",
// "text", "chances": [{"figure", "worse", "text"}], "remove"}]}, each event
// in words with its own chance of going worse (an air combat's for either
// aircraft's outcome, a raid's for its total or, without the repair cost, its
// points) and the label of its control that removes it.
Json luckEventsView(std::span<const GameEvent> events);

// The page's chart of a figure's distribution over the game's events with the
// game's own value marked: {"figure", "caption", "sentence", "axis",
// "actual", "legend": [{"key", "label"}], "chanceTicks", "top", "ticks",
// "values": [{"k", "p", "atMost", "atLeast", "actual", "side", "label"}]},
// the values that hold all but a millionth of the chance on either side, and
// the game's own wherever it stands; each value's side ("worse", "yours",
// "better") a key of the legend, and the axis of chances from 0 to "top", the
// likeliest value's chance or a little more. Null for a figure the game does
// not have.
Json luckDistributionView(std::span<const GameEvent> events, std::string_view figure);

// All the page shows of a game, its figures worked out once: {"json":
// quellstone-sim's JSON as it prints it, without its last line feed,
// "figures": {"heading": "Your game: 12 events", "families": [{"heading",
// "figures": [{"figure", "text", "worse"}]}]}, the sentences for people under
// their families' headings; "chart": luckDistributionView's of the figure, or
// where the game does not have that one, of the first that tells an event's
// own luck; "events": luckEventsView's}. The game has an event at least.
Json luckPageView(std::span<const GameEvent> events, std::string_view figure);

}  // namespace quellstone::report
