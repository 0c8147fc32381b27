// A run of a series shown die by die, as a page of the rule book reads: for
// the air combat its rounds, each roll with who fires at whom, the dice, the
// column (and where a bounce round moved it, from what), the code, the night
// shift and why, and what it did, a bounce round under the roll that started
// it, and each side's outcome; for the bombardment a line per row with
// strategic factors, one for the rows without, and the run's figures; then a
// key to the account's codes. Told for people, as JSON (the series' key "run")
// and as the page's view, each from the run's trace; the series are played by
// the same code as without it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "answer.h"
#include "play.h"
#include "run_choice.h"
#include "run_start.h"

namespace quellstone::report {

// The setup's series played whole, with the start of the run that the choice
// names found on the way, if any run was so; the result is the series' own.
struct AirSeriesShowing {
  AirSeriesResult result;
  std::optional<RunStart> run;
};
AirSeriesShowing playAirSeriesShowing(const Setup& setup, std::uint32_t seed, bool exact,
                                      const RunChoice& choice);

struct BombSeriesShowing {
  BombSeriesResult result;
  std::optional<RunStart> run;
};
BombSeriesShowing playBombSeriesShowing(const Setup& setup, std::uint32_t seed,
                                        const RunChoice& choice);

// Only as much of the series as it takes to find the run.
std::optional<RunStart> findRun(const Setup& setup, std::uint32_t seed, const RunChoice& choice);

// Under the key "run": the run's account for people, its key and the command
// that plays it alone, and its object; or null where no run of the series
// ended so, and for people why: the outcome cannot happen with these settings,
// or none of the series' runs came to it.
std::unique_ptr<Attachment> runAttachment(const Setup& setup, const RunChoice& choice,
                                          const std::optional<RunStart>& run);

// The page's: {"run": the object of the series' key "run", "view": {"title",
// "heading", "lines": [{"text", "lines": [...]}, ...], "outcome": [texts],
// "legendTitle", "legend": [{"term", "meaning"}], "commandTitle", "command",
// "aloneLink", "aloneQuery"}}, "lines" nested as the rounds, rolls and bounce
// rounds are, "aloneQuery" a link's query of the command's series with its run
// shown; or, where no run ended so, the same with "run": null, the heading
// saying why, no lines, no outcome, no legend and an empty command and query.
Json runView(const Setup& setup, const RunChoice& choice, const std::optional<RunStart>& run);

// What a view's offer of the first run with a counter or a bound says: "Show
// the first run with AX2", "Show the first run with at least 7 points".
std::string firstRunOfferText(const RunChoice& choice);

// The page's words for choosing any run of the setup's series by its number:
// {"label", "hint", "button"}.
Json runNumberChoice(const Setup& setup);

}  // namespace quellstone::report
