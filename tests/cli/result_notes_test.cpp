// The sentences of the windows' tooltips: a sampled figure, its margin and the
// exact value, also for a series without runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_notes.h"

namespace quellstone::report {

TEST(ResultNotes, ShareOfTheRuns) {
  struct Case {
    std::int32_t count, runs;
    double exact;
    std::string note;
  };
  const std::vector<Case> cases{
      {1636, 10000, 0.1665380083428457, "Sampled 16.36 % ± 0.73 %, exact 16.65 %"},
      {10000, 10000, 1.0, "Sampled 100.00 % ± 0.00 %, exact 100.00 %"},
      {0, 1, 0.0, "Sampled 0.00 % ± 0.00 %, exact 0.00 %"},
      {0, 0, 0.25, "Sampled 0.00 % ± 0.00 %, exact 25.00 %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shareNote(shareTexts(c.count, c.runs, c.exact)), c.note) << c.count << "/" << c.runs;
  }
}

TEST(ResultNotes, MeanPerRun) {
  // One die face in ten destroys a point: mean 0.1, variance 0.09, so s = 0.3.
  const FigureOdds odds{.meanTenths = 1, .varianceHundredths = 9};
  EXPECT_EQ(meanNote(meanTexts(1012, 10000, odds)), "Sampled 0.101 ± 0.006 per run, exact 0.1");
  EXPECT_EQ(meanNote(meanTexts(0, 0, odds)), "Sampled 0.000 ± 0.000 per run, exact 0.1");
}

TEST(ResultNotes, Checksum) {
  EXPECT_EQ(checksumNote(10), "The four counts of the column add up to the 10 runs");
}

}  // namespace quellstone::report
