// A series played in slices, as the page plays it, is answered exactly as
// quellstone-sim answers the whole series with --json --exact.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "answering.h"
#include "link.h"
#include "print_results.h"

namespace quellstone::report {
namespace {

// Both tests take their setup from a link query. The first renders it once through
// cli::printResults and once through a SlicedSeries advanced until done, then compares the two
// texts as strings, so indentation and key order count too. The second checks the run count that
// advance reports near the end.
std::string wholeSeriesJson(const Setup& setup, std::uint32_t seed) {
  Request request = requestOf(setup);
  request.setup.seed = seed;
  request.format = OutputFormat::json;
  request.exact = true;
  std::ostringstream out;
  cli::printResults(request, out);
  std::string json = out.str();
  json.pop_back();  // the final line feed
  return json;
}

struct SlicedCase {
  Command command;
  const char* query;
  std::uint32_t seed;
};

const SlicedCase kCases[] = {
    {Command::air, "runs=10007", 4711},
    {Command::air, "runs=5000&cv=4&night=on&bounce=off&active=fighter", 0xFFFFFFFFu},
    {Command::air, "runs=300&active=bomber&inactive=bomber", 1},
    {Command::bomb, "runs=10007", 4711},
    {Command::bomb,
     "runs=4321&repair-cost=off&factory-destruction=off&intercepted=1,1,1,1,1,0,0,0,0,0", 0},
};

// Slice sizes in order, the last one repeating until the series is done, so it must be above zero
// or the loop would never end. With {0, 5000}, 10007 runs stand at 0, 5000, 10000 and 10007.
const std::vector<std::int32_t> kSlicings[] = {{1'000'000}, {1, 7, 1000}, {33}, {0, 5000}};

TEST(SlicedSeries, EverySlicingPrintsTheWholeSeriesJson) {
  for (const SlicedCase& c : kCases) {
    const QuerySettings read = readQuery(c.command, c.query);
    ASSERT_TRUE(read.problems.empty()) << c.query;
    const std::string expected = wholeSeriesJson(read.setup, c.seed);
    for (const auto& slices : kSlicings) {
      SCOPED_TRACE(::testing::Message()
                   << c.query << " seed " << c.seed << " first slice " << slices.front());
      SlicedSeries series(read.setup, c.seed);
      for (std::size_t i = 0; !series.done(); ++i) {
        series.advance(slices[std::min(i, slices.size() - 1)]);
      }
      EXPECT_EQ(answerOf(series)->json().dump(2), expected);
    }
  }
}

TEST(SlicedSeries, ASliceEndsAtTheLastRun) {
  SlicedSeries series(readQuery(Command::bomb, "runs=10").setup, 7);
  EXPECT_EQ(series.advance(9), 9);
  EXPECT_FALSE(series.done());
  // The return value is the running total, not this slice's runs: of the 5 asked for, only 1 is
  // left after 9.
  EXPECT_EQ(series.advance(5), 10);
  EXPECT_TRUE(series.done());
}

}  // namespace
}  // namespace quellstone::report
