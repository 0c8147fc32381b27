// A figure told in each place: the decimals and units of tables, notes and the
// chart, the margins' formula, the spread, and the sentences of the windows'
// tooltips, also for a series without runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure_texts.h"

namespace quellstone::report {
namespace {

TEST(FigureTexts, ShareOfTheRuns) {
  struct Case {
    std::int32_t count, runs;
    double exact;
    Telling telling;
    FigureTexts texts;
  };
  const std::vector<Case> cases{
      {1636, 10000, 0.1665380083428457, Telling::table, {"16.4 %", "±0.73 %", "16.654 %"}},
      {1636, 10000, 0.1665380083428457, Telling::note, {"16.36", "0.73", "16.65"}},
      {10000, 10000, 1.0, Telling::table, {"100.0 %", "±0.00 %", "100.000 %"}},
      {0, 0, 0.25, Telling::note, {"0.00", "0.00", "25.00"}},
      // One run's share is 0 % or 100 %, which the formula gives no margin: none is told.
      {1, 1, 0.25, Telling::table, {"100.0 %", "-", "25.000 %"}},
      {0, 1, 0.25, Telling::note, {"0.00", "-", "25.00"}},
      {1, 2, 0.25, Telling::table, {"50.0 %", "±69.30 %", "25.000 %"}},
      // 12.25 % is a tie at one decimal: it rounds alike in every place that tells it.
      {49, 400, 0.0, Telling::table, {"12.2 %", "±3.21 %", "0.000 %"}},
      {49, 400, 0.0, Telling::note, {"12.25", "3.21", "0.00"}},
  };
  for (const Case& c : cases) {
    const FigureTexts texts = shareTexts(c.count, c.runs, c.exact, c.telling);
    EXPECT_EQ(texts.sampled, c.texts.sampled) << c.count << "/" << c.runs;
    EXPECT_EQ(texts.margin, c.texts.margin) << c.count << "/" << c.runs;
    EXPECT_EQ(texts.exact, c.texts.exact) << c.count << "/" << c.runs;
  }
  EXPECT_EQ(chanceText(0.1665380083428457, Telling::chart), "16.7 %");
}

TEST(FigureTexts, MeanPerRun) {
  // One die face in ten destroys a point: mean 0.1, variance 0.09, so s = 0.3.
  const FigureOdds odds{.meanTenths = 1, .varianceHundredths = 9};
  struct Case {
    std::int32_t sum, runs;
    Telling telling;
    FigureTexts texts;
  };
  const std::vector<Case> cases{
      // In a table the sampled mean is the window's own, rounded half up to one decimal.
      {1500, 10000, Telling::table, {"0.2", "±0.006", "0.1"}},
      {1499, 10000, Telling::table, {"0.1", "±0.006", "0.1"}},
      {1012, 10000, Telling::note, {"0.101", "0.006", "0.1"}},
      {0, 0, Telling::note, {"0.000", "0.000", "0.1"}},
      {1, 1, Telling::table, {"1.0", "-", "0.1"}},
      {1, 1, Telling::note, {"1.000", "-", "0.1"}},
      {1, 2, Telling::note, {"0.500", "0.416", "0.1"}},
  };
  for (const Case& c : cases) {
    const FigureTexts texts = meanTexts(c.sum, c.runs, odds, c.telling);
    EXPECT_EQ(texts.sampled, c.texts.sampled) << c.sum << "/" << c.runs;
    EXPECT_EQ(texts.margin, c.texts.margin) << c.sum << "/" << c.runs;
    EXPECT_EQ(texts.exact, c.texts.exact) << c.sum << "/" << c.runs;
  }
  EXPECT_EQ(exactMeanText({.meanTenths = 123, .varianceHundredths = 0}), "12.3");
}

// A chance is cut to the telling's decimals, but only nil and certainty read as such.
TEST(FigureTexts, BoundedChance) {
  struct Case {
    double probability;
    Telling telling;
    const char* text;
  };
  const Case cases[] = {
      {0.0, Telling::table, "0.000 %"},         {1e-10, Telling::table, "<0.001 %"},
      {4.9e-6, Telling::table, "<0.001 %"},     {1.0, Telling::table, "100.000 %"},
      {1 - 1e-10, Telling::table, ">99.999 %"}, {0.16654, Telling::table, "16.654 %"},
      {0.0004, Telling::chart, "<0.1 %"},       {0.9996, Telling::chart, ">99.9 %"},
      {0.5, Telling::chart, "50.0 %"},          {0.25, Telling::axis, "25 %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boundedChanceText(c.probability, c.telling), c.text) << c.probability;
  }
  EXPECT_EQ(deviationText({.meanTenths = 1, .varianceHundredths = 9}), "0.30");
  EXPECT_EQ(deviationText({.meanTenths = 149, .varianceHundredths = 2116}), "4.60");
}

BombardmentTarget target(std::int32_t sf, std::int32_t intercepted, std::int32_t fac) {
  return {.SF = sf, .Intercepted = intercepted, .Fac = fac};
}

TEST(FigureTexts, SpreadSentences) {
  struct Case {
    const char* name;
    FigureDistribution figure;
    const char* sentence;
  };
  const Case cases[] = {
      {"the defaults' total", RunDistribution::ofRun(kBombardmentDefaults.targets, true).total(),
       "In 8 of 10 runs between 9 and 21"},
      // 1 point on every face.
      {"19 factors, one factory", RunDistribution::ofRow(target(19, 0, 1), true).points(),
       "In every run exactly 1"},
      {"no factors", RunDistribution::ofRow(target(0, 0, 5), true).total(),
       "In every run exactly 0"},
      // A factory on the best face only: 0 in 9 runs of 10.
      {"7 factors' factories", RunDistribution::ofRow(target(7, 0, 5), true).factories(),
       "In 8 of 10 runs exactly 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(spreadNote(c.figure), c.sentence) << c.name;

  const FigureOdds odds{.meanTenths = 1, .varianceHundredths = 9};
  EXPECT_EQ(meanAndSpreadNote(meanTexts(1012, 10000, odds, Telling::note),
                              "In 8 of 10 runs between 0 and 1"),
            "Sampled 0.101 ± 0.006 per run, exact 0.1. In 8 of 10 runs between 0 and 1");
}

TEST(FigureTexts, MarginsFollowTheFormulaAndAreZeroWithoutRuns) {
  EXPECT_DOUBLE_EQ(shareMargin(5'000, 10'000), 1.96 * 0.005);  // sqrt(0.25 / 10,000)
  EXPECT_DOUBLE_EQ(shareMargin(0, 10'000), 0.0);
  EXPECT_DOUBLE_EQ(meanMargin(2.0, 400), 1.96 * 0.1);
  EXPECT_EQ(shareMargin(0, 0), 0.0);
  EXPECT_EQ(meanMargin(2.0, 0), 0.0);
}

TEST(FigureTexts, TooltipSentences) {
  EXPECT_EQ(shareNote(shareTexts(1636, 10000, 0.1665380083428457, Telling::note)),
            "Sampled 16.36 % ± 0.73 %, exact 16.65 %");
  const FigureOdds odds{.meanTenths = 1, .varianceHundredths = 9};
  EXPECT_EQ(meanNote(meanTexts(1012, 10000, odds, Telling::note)),
            "Sampled 0.101 ± 0.006 per run, exact 0.1");
  EXPECT_EQ(checksumNote(10), "The four counts of the column add up to the 10 runs");
  // A series of one run: the singular, and no margin but the reason why.
  EXPECT_EQ(shareNote(shareTexts(1, 1, 0.1665380083428457, Telling::note)),
            "Sampled 100.00 %, exact 16.65 %. No margin: one run shows no spread, and a margin "
            "needs 2 runs or more");
  EXPECT_EQ(meanNote(meanTexts(1, 1, odds, Telling::note)),
            "Sampled 1.000 per run, exact 0.1. No margin: one run shows no spread, and a margin "
            "needs 2 runs or more");
  EXPECT_EQ(checksumNote(1), "The four counts of the column add up to the 1 run");
}

}  // namespace
}  // namespace quellstone::report
