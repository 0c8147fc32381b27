#include "series_progress.h"

namespace quellstone::report {

std::string seriesSize(std::string_view runs, std::string_view seed) {
  return std::string(runs) + " runs, seed " + std::string(seed);
}

Json seriesProgressWords() {
  const std::string size = seriesSize("{runs}", "{seed}");
  return {{"summary", size},
          {"running", "Running " + size + "…"},
          {"finished", "Finished: " + size + "."},
          {"cancelled", "Cancelled: no result."},
          {"progress", "{done} of {runs}"},
          {"failed", "The series failed: {message}"},
          {"engineFailed", "The simulator failed: {message}"},
          {"engineNotLoaded", "The simulator could not be loaded: {message}"}};
}

}  // namespace quellstone::report
