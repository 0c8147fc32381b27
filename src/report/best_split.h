// The best splits of a bombing force: the answer, the five best splits beside
// the split as given, each with the command that plays it, told for people, as
// JSON (the key "best_split") and as CSV, and the page's view of them.
#pragma once

#include <memory>
#include <string>

#include "answer.h"
#include "best_split_aim.h"
#include "best_split_search.h"
#include "setup.h"

namespace quellstone::report {

// For people a table of the best splits, best first, and the split as given,
// each row's SF and the spare, the exact mean points, factories and total per
// run and the chance aimed at, then whether the split as given is among them
// and the command that plays each; under the key "best_split" {"force", "by",
// "now", "best", "query"}, "now" and each of "best" {"sf", "spare", "mean":
// {"points", "factories", "total"}, "at_least"}, the total null without the
// repair cost and "at_least" without a bound, and "query" the page's link
// that opens the setup with the aim, as given; as CSV the header
// "split,sf,spare,mean_points,mean_factories,mean_total,at_least", then the
// split as given ("now") and the best, by place.
std::unique_ptr<SetupSection> bestSplitSection(const Setup& setup, const SplitAim& aim,
                                               const std::string& query,
                                               const SplitProgress& progress = {});

// The page's section: {"heading", "problem"}, the problem with the setup in
// readBestSplitAim's words where it has no force or no row to split it over,
// else null and then "hint": the ranking and what a split is; "aim": the form
// of what to aim for, {"label", "mean": {"label", "value"}, "figures": [{"key",
// "label", "value": the aim's words with "{k}" for K, "most", "start": K where
// the form starts}], "count": the label of K, "chosen": the figure's key or
// "mean", "atLeast": K or null}; "titles" of the table's columns; "rows": the
// best, then the split as given, each {"label", "cells", "sf": the split's SF
// in the link's words, "use": the words of its button, "useLabel": its name
// for the keyboard, "now": whether it is the split as given}; "place", the
// line of where the split as given stands; and under "json" exactly the
// object of the key "best_split".
Json bestSplitView(const Setup& setup, const SplitAim& aim, const std::string& query,
                   const SplitProgress& progress = {});

// The words of a search under way, which the page shows before any view:
// {"heading", "searching", "progress": the progress bar's label, "cancel",
// "cancelled"}.
Json bestSplitSearchWords();

}  // namespace quellstone::report
