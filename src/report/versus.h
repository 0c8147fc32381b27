// Setup A against setup B, B being A with some settings changed: each
// answered as it would be alone, from the same seed, side by side with B - A
// of their exact figures. Told for people, as JSON {"a", "b", "difference"}
// and as the page's view.
#pragma once

#include <cstdint>
#include <memory>

#include "answer.h"
#include "setup.h"

namespace quellstone::report {

// Each side's series from the seed, with the exact odds beside the sampled
// figures where asked: for people, the settings and then the figures of A and
// B side by side, with B - A, the air combat's with each side's aircraft
// destroyed after its counters; as JSON {"a": A's answer, "b": B's,
// "difference": {"exact": B - A, with the keys and nesting of a series'
// "exact" object, null where either figure is, and the air combat's "AX" and
// "DX" beside its counters}}; as CSV A's lines, then B's under the same header.
std::unique_ptr<Answer> versusAnswer(const Setup& a, const Setup& b, std::uint32_t seed,
                                     bool exact);

// The page's comparison of setup A with setup B: {"json": what quellstone-sim
// prints for A with --versus B --json --exact, "view": {"heading", "hint",
// "settings": {"caption", "titles", "rows", "changed": whether A and B differ
// in each row's setting}, "tables": [{"caption", "titles", "rows"}]}}, each row
// its cells' texts. Where the setups hold no seed, no series is played, "json"
// is null and the view has the exact figures alone.
Json comparison(const Setup& a, const Setup& b);

// The page's words of pinning a setup as A: {"pin", "unpin"}, the control's
// for either state, {"pinHint", "pinnedHint"}, what it tells beside it, and
// "ofB", the label of what shows B alone; and "bothSetups", the settings (by
// their names in a link) that a change makes to A and B alike: the runs.
Json comparingWords();

}  // namespace quellstone::report
