// Setup A against setup B, B being A with some settings changed: each
// answered as it would be alone, from the same seed, side by side with B - A
// of their exact figures. Told for people, as JSON {"a", "b", "difference"}
// and as the page's view.
#pragma once

#include <memory>
#include <optional>

#include "answer.h"
#include "play.h"

namespace quellstone::report {

// One side of a comparison, played: its answer as quellstone-sim gives it
// alone, and the series' result that it tells.
struct PlayedSetup {
  Setup setup;  // with the seed of its series
  std::unique_ptr<Answer> answer;
  std::optional<AirSeriesResult> air;
  std::optional<BombSeriesResult> bomb;
};

// B - A of the exact figures, with the keys and nesting of a series' "exact"
// object; null where either figure is.
Json exactDifference(const Setup& a, const Setup& b);

// For people, the settings and then the figures of A and B side by side, with
// B - A; as JSON {"a": A's answer, "b": B's, "difference": {"exact": ...}}; as
// CSV A's lines, then B's under the same header.
std::unique_ptr<Answer> versusAnswer(PlayedSetup a, PlayedSetup b);

// The page's: {"heading", "hint", "settings": {"caption", "titles", "rows",
// "changed": whether A and B differ in each row's setting}, "tables":
// [{"caption", "titles", "rows"}]}, each row its cells' texts; the series'
// figures only where both setups have them, the exact ones always.
Json versusView(const Setup& a, const Setup& b, const PlayedSetup* playedA,
                const PlayedSetup* playedB);

// The page's words of pinning a setup as A: {"pin", "unpin"}, the control's
// for either state, {"pinHint", "pinnedHint"}, what it tells beside it, and
// "ofB", the label of what shows B alone; and "bothSetups", the settings (by
// their names in a link) that a change makes to A and B alike: the runs.
Json comparingWords();

}  // namespace quellstone::report
