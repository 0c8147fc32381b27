// The best splits of a bombing force: the aim read from --show's words, and
// the answer, the five best splits beside the split as given, each with the
// command that plays it, told for people, as JSON (the key "best_split") and
// as CSV.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "answer.h"
#include "best_split_search.h"
#include "setup.h"
#include "value_readers.h"

namespace quellstone::report {

// The aim's word for the mean, as "by" tells it; no value is the same.
inline constexpr std::string_view kByMean = "mean";

// The commands that take the aim: the bombardment's alone.
inline constexpr std::array<Command, 1> kBestSplitCommands{Command::bomb};

// For the flag's line in the help.
inline constexpr std::string_view kBestSplitMeaning =
    "print the five best splits of the force, the rows' SF added up, over the rows with "
    "factories, beside the split as given";
inline constexpr std::string_view kBestSplitAllowedInHelp =
    "none or mean: by the exact mean of a run's total, or of its points without the repair "
    "cost; points:K, factories:K or total:K, the total only with the repair cost: by the chance "
    "of destroying at least K, equal chances by the mean";

// The problem with the setup or the aim, whole, its allowed values included:
// a force of 0 SF, no row with a factory, then an aim that --show would not
// take as a bound, or one beyond what any split of the force destroys.
Problem readBestSplitAim(std::string_view value, const Setup& setup, SplitAim& into);

// "mean (or no value), or points:K (K from 0 to 30), or ...": K up to the most
// that any split of the force destroys.
std::string allowedBestSplitAims(const Setup& setup);

// "mean" or the bound as --show names it: "total:12".
std::string aimText(const SplitAim& aim);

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
