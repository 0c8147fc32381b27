// Setup A against setup B, B being A with some settings changed: each
// answered as it would be alone, from the same seed, side by side with B - A
// of their exact figures. Told for people, as JSON {"a", "b", "difference",
// "same_setup"}, as the page's view and as the page's copy of it.
#pragma once

#include <cstdint>
#include <memory>

#include "answer.h"
#include "asked.h"
#include "setup.h"

namespace quellstone::report {

// The request's setup as A against its setup B (request.versus), each
// answered as quellstone-sim answers it alone, with the series from the seed
// where the request plays them: the exact odds beside the sampled figures
// where asked, the distribution where asked, and for B the run shown. For
// people the settings and then the figures of A and B side by side, with B -
// A, a line above them where A and B are the same setup, then the
// distributions side by side and B's run; as JSON {"a": A's answer, "b": B's
// (with its "distribution" and "run" where asked), "difference": {"exact": B
// - A, with the keys and nesting of a series' "exact" object, null where
// either figure is, and "distribution": B - A of the spreads, where asked},
// "same_setup": whether A and B are the same setup}; as CSV A's lines, then
// B's under the same header, or without a series the distributions side by
// side.
std::unique_ptr<Answer> versusAnswer(const Request& request, std::uint32_t seed);

// The page's comparison of setup A with setup B: {"json": what quellstone-sim
// prints for A with --versus B --json --exact, "view": {"heading", "hint",
// "same": the line on A and B being the same setup, or null, "settings":
// {"caption", "titles", "rows", "changed": whether A and B differ in each
// row's setting}, "tables": [{"caption", "titles", "rows"}]}, "copy": the text
// of Copy results}, each row its cells' texts. Where the setups hold no seed,
// no series is played, "json" and "copy" are null and the view has the exact
// figures alone.
Json comparison(const Setup& a, const Setup& b);

// The page's words of pinning a setup as A: {"pin", "unpin"}, the control's
// for either state, {"pinHint", "pinnedHint"}, what it tells beside it, and
// "ofB", the label of what shows B alone; and "bothSetups", the settings (by
// their names in a link) that a change makes to A and B alike: the runs.
Json comparingWords();

}  // namespace quellstone::report
