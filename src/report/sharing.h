// What the page says as it shares an answer: its controls' words and what it
// tells once it has copied, or could not; a one-line title of the situation
// for the system's share sheet; and the windows' copy of a series that the
// page played in slices.
#pragma once

#include <string>
#include <string_view>

#include "play.h"
#include "settings_text.h"

namespace quellstone::report {

// {"share", "copy", "linkCopied", "resultsCopied", "linkRefused",
// "resultsRefused", "linkField", "resultsField"}: the controls' words, the
// confirmations, and where the clipboard is refused, the line that says so and
// the label of the field that holds the link or the results for copying by hand.
Json sharingWords();

// "air combat at CV -1, bomber vs. fighter, at night".
std::string situationText(const Setup& setup);

// "Quellstone Simulator: air combat at CV -1, bomber vs. fighter, at night".
std::string situationTitle(const Setup& setup);
// Setup A pinned beside B: "Quellstone Simulator: air combat at CV -1, bomber
// vs. fighter (A) against air combat at CV +2, bomber vs. fighter, at night
// (B)"; where B's situation reads as A's, the settings it changes ("the same
// with fac=2,1,1,1,1,1,1,1,1,1 repair-cost=off"), and "the same setup" for a B
// that changes none.
std::string comparisonTitle(const Setup& a, const Setup& b);
// The same of any subject: "Quellstone Simulator: your game of 12 events".
std::string sharedTitle(std::string_view subject);

// Once the series is done: the text of the windows' "Copy results" for the
// same settings and seed, its figures told as the page's tables tell them.
std::string copyTextOf(const SlicedSeries& played);

}  // namespace quellstone::report
