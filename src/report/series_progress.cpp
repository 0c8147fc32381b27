/*
 * Builds the words a page shows around a series as it plays, and the text of its size and seed.
 * Both go through sizeText, so the templates the page fills in and the finished text made here
 * read alike. A gap such as "{seed}" passes through as plain text.
 */
#include "series_progress.h"

#include "figure_texts.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kRun = "run";
constexpr std::string_view kRuns = "runs";

std::string sizeText(const std::string& runs, std::string_view seed) {
  return runs + ", seed " + std::string(seed);
}

// Words around the size of a series, with its gaps: for one run and for any other number.
Json sizeWords(std::string_view before, std::string_view after) {
  const auto words = [&](const std::string& runs) {
    return std::string(before) + sizeText(runs, "{seed}") + std::string(after);
  };
  // The singular form has its number written in, so only "other" carries the "{runs}" gap: the
  // running status is "Running 1 run, seed {seed}…" or "Running {runs} runs, seed {seed}…".
  return {{"one", words(countText(1, kRun, kRuns))},
          {"other", words("{runs} " + std::string(kRuns))}};
}

}  // namespace

std::string seriesSize(std::int32_t runs, std::uint32_t seed) {
  return sizeText(countText(runs, kRun, kRuns), std::to_string(seed));
}

Json seriesProgressWords() {
  return {{"summary", sizeWords("", "")},
          {"running", sizeWords("Running ", "…")},
          {"finished", sizeWords("Finished: ", ".")},
          {"cancelled", "Cancelled: no result."},
          {"progress", "{done} of {runs}"},
          {"failed", "The series failed: {message}"},
          {"engineFailed", "The simulator failed: {message}"},
          {"engineNotLoaded", "The simulator could not be loaded: {message}"}};
}

}  // namespace quellstone::report
