// quellstone-sim --what-if and --versus in-process: each change's figures are
// the exact odds of the changed setup worked out on its own, each side's
// aircraft destroyed the sum of its two counters that destroy it; the changes
// come in their order, or by a figure's change, and stay within the
// settings' ranges; those that change nothing are one line for people; two
// setups compared are each answered as alone, with B - A beside them; and
// bad input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "air_combat_odds.h"
#include "air_outcomes.h"
#include "bombardment_odds.h"
#include "command_line.h"
#include "figure_texts.h"
#include "link.h"
#include "run_simulator.h"

namespace quellstone::cli {
namespace {

using namespace report;
using Args = std::vector<std::string>;
using nlohmann::ordered_json;

using Outcome = testing::SimulatorOutcome;
using testing::simulate;

// Called here both with and without --json among the args, so the helper behind it has to take
// either.
ordered_json simulateJson(const Args& args) { return testing::simulateWithJson(args); }

// Parses in this process to get the setup the simulator would work from. A parse error only marks
// the test failed: value_or then supplies a default Request, so the empty optional is not
// dereferenced and the caller goes on with default settings.
Setup setupOf(const Args& args) {
  const ParsedCommandLine parsed = parseCommandLine(args);
  EXPECT_TRUE(parsed.request.has_value()) << parsed.error;
  return parsed.request.value_or(Request{}).setup;
}

// Keeps the order of the list, since callers compare the result with an expected order and not
// with a set.
std::vector<std::string> changesOf(const ordered_json& list) {
  std::vector<std::string> changes;
  for (const ordered_json& entry : list) changes.push_back(entry["change"]);
  return changes;
}

// The change's setup, read back from its own words onto the setup.
Setup changed(const Setup& setup, const std::string& change) {
  // readChanges starts from the given setup, so a setting the words don't name keeps its value.
  // This also proves that the words a list prints can be read back as input. A problem marks the
  // test failed but does not stop it.
  const QuerySettings read = readChanges(setup, change);
  EXPECT_TRUE(read.problems.empty()) << change;
  return read.setup;
}

// The args come without --what-if, which the test adds; the changes are the whole expected list in
// its order, so a new air setting has to be added to each case.
struct AirCase {
  Args args;
  std::vector<std::string> changes;
};

// The cases start from the default setup and from both ends of the CV range. From the default CV
// of -1 the list steps to -2 and 0; at -9 only -8 is left, and at 8 only 7. A switch is flipped
// once, while the hex, with three values, gives the two it does not hold.
const AirCase kAirCases[] = {
    {{"air"},
     {"cv=-2", "cv=0", "bounce=off", "night=on", "hex=sea", "hex=active", "active=fighter",
      "inactive=bomber", "active-nf=on", "inactive-nf=on"}},
    {{"air", "--cv", "-9", "--hex", "sea", "--night", "on", "--active", "fighter"},
     {"cv=-8", "bounce=off", "night=off", "hex=active", "hex=inactive", "active=bomber",
      "inactive=bomber", "active-nf=on", "inactive-nf=on"}},
    {{"air", "--cv", "8", "--bounce", "off", "--hex", "active", "--active-nf", "on"},
     {"cv=7", "bounce=on", "night=on", "hex=sea", "hex=inactive", "active=fighter",
      "inactive=bomber", "active-nf=off", "inactive-nf=on"}},
};

// The expected odds don't come from the list: each entry's words are applied to the setup again,
// and exactAirCombatOdds works out the result from there. The difference is then checked against
// the odds of the unchanged setup.
TEST(WhatIf, EachAirChangeIsTheChangedSetupsOwnExactOdds) {
  for (const AirCase& c : kAirCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Args args = c.args;
    args.push_back("--what-if");
    const ordered_json answer = simulateJson(args);
    EXPECT_EQ(answer.size(), 2u) << "no series without --runs or --seed";
    // The whole list is compared here, and a mismatch ends the test, so the loop below runs only
    // over the expected changes.
    ASSERT_EQ(changesOf(answer["what_if"]), c.changes);
    const report::Setup setup = setupOf(c.args);
    const AirCombatOdds now = exactAirCombatOdds(setup.air);
    for (const ordered_json& entry : answer["what_if"]) {
      SCOPED_TRACE(entry["change"].get<std::string>());
      // An air change belongs to no bombardment row, so its row is null and not 0.
      EXPECT_TRUE(entry["row"].is_null());
      const AirCombatOdds odds = exactAirCombatOdds(changed(setup, entry["change"]).air);
      for (int i = 0; i < kTallyCount; ++i) {
        const auto index = static_cast<TallyIndex>(i);
        const std::string name(kTallyNames[index]);
        // Compared without tolerance: the JSON has to carry the double with enough digits to read
        // back as the same value.
        EXPECT_EQ(entry["exact"][name].get<double>(), odds.probability(index)) << name;
        EXPECT_EQ(entry["difference"][name].get<double>(),
                  odds.probability(index) - now.probability(index))
            << name;
      }
      // The list's AX and DX are not tallies of their own; they are rebuilt here by adding the
      // chances of the two counters that destroy the aircraft.
      const auto destroyed = [](const AirCombatOdds& o, TallyIndex killed, TallyIndex survives) {
        return o.probability(killed) + o.probability(survives);
      };
      for (const auto& [name, killed, survives] :
           {std::tuple{"AX", kAX2, kAX1}, std::tuple{"DX", kDX2, kDX1}}) {
        // These are sums, and adding or subtracting in another order can round differently in the
        // last bits, hence a comparison with a small tolerance where the single counters above
        // need none.
        EXPECT_DOUBLE_EQ(entry["exact"][name].get<double>(), destroyed(odds, killed, survives));
        EXPECT_DOUBLE_EQ(entry["difference"][name].get<double>(),
                         destroyed(odds, killed, survives) - destroyed(now, killed, survives));
      }
    }
  }
}

TEST(WhatIf, EachBombardmentRowChangesItsColumnsFactoriesAndInterception) {
  // The first five rows are chosen for their edges: the fewest factors of a column, a value
  // between two columns, a step both ways, the most factors, and none. Row 2 also has 5 factories,
  // which leaves no room for one more.
  const Args args{"bomb", "--sf", "1,12,24,25,0,10,2,3,4,5", "--fac", "1,5,1,1,1,1,1,1,1,1"};
  Args withWhatIf = args;
  withWhatIf.push_back("--what-if");
  const ordered_json list = simulateJson(withWhatIf)["what_if"];
  // Row 1: 1 SF is its column's fewest; row 2: 12 SF rolls as 10 and the next
  // column starts at 14, with 5 factories no more; row 3: 24 to 25 or 19;
  // row 4: 25 SF has no next column; row 5: without factors, 1 is the next.
  // Each row then has one factory more and the interception flipped.
  const std::vector<std::string> firstRows{
      "sf=2,12,24,25,0,10,2,3,4,5",      "fac=2,5,1,1,1,1,1,1,1,1",
      "intercepted=1,0,0,0,0,0,0,0,0,0", "sf=1,14,24,25,0,10,2,3,4,5",
      "sf=1,10,24,25,0,10,2,3,4,5",      "intercepted=0,1,0,0,0,0,0,0,0,0",
      "sf=1,12,25,25,0,10,2,3,4,5",      "sf=1,12,19,25,0,10,2,3,4,5",
      "fac=1,5,2,1,1,1,1,1,1,1",         "intercepted=0,0,1,0,0,0,0,0,0,0",
      "fac=1,5,1,2,1,1,1,1,1,1",         "intercepted=0,0,0,1,0,0,0,0,0,0",
      "sf=1,12,24,25,1,10,2,3,4,5",      "fac=1,5,1,1,2,1,1,1,1,1",
      "intercepted=0,0,0,0,1,0,0,0,0,0"};
  // The expected start has 15 changes: three for row 1, three for row 2, four for row 3, two for
  // row 4 and three for row 5. The size is asserted first because begin() + 15 must not pass the
  // end.
  const std::vector<std::string> changes = changesOf(list);
  ASSERT_GE(changes.size(), firstRows.size());
  EXPECT_EQ(std::vector<std::string>(changes.begin(), changes.begin() + 15), firstRows);

  const report::Setup setup = setupOf(args);
  const auto now = exactBombardmentOdds(setup.bomb.targets, true)[0];
  // Rows may repeat, since one row has several changes, but may not go back; starting from 0 lets
  // the first row pass.
  std::size_t previousRow = 0;
  for (const ordered_json& entry : list) {
    SCOPED_TRACE(entry["change"].get<std::string>());
    ASSERT_TRUE(entry["row"].is_number());
    EXPECT_GE(entry["row"].get<std::size_t>(), previousRow) << "row by row";
    previousRow = entry["row"];
    const report::Setup after = changed(setup, entry["change"]);
    // The same second argument is used here and for the unchanged setup, so the two totals can be
    // subtracted.
    const auto odds = exactBombardmentOdds(after.bomb.targets, true)[0];
    EXPECT_DOUBLE_EQ(entry["exact"]["points"], odds.points.mean());
    EXPECT_DOUBLE_EQ(entry["exact"]["factories"], odds.factories.mean());
    EXPECT_DOUBLE_EQ(entry["exact"]["total"], odds.total.mean());
    // The tenths are subtracted first and divided once. Subtracting two means already divided can
    // miss by more than the comparison allows: 40.1 - 40.0 in doubles gives about
    // 0.1000000000000014, not 0.1.
    EXPECT_DOUBLE_EQ(entry["difference"]["total"],
                     static_cast<double>(odds.total.meanTenths - now.total.meanTenths) / 10);
  }
}

// With a series the answer keeps its own rows and the list stands beside them. A total that is
// left out has to be null in both objects, because a 0 would read as a real figure.
TEST(WhatIf, WithoutTheRepairCostNoTotalAndBesideASeriesUnderItsKey) {
  const ordered_json answer =
      simulateJson({"bomb", "--seed", "3", "--runs", "10", "--repair-cost", "off", "--what-if"});
  ASSERT_TRUE(answer.contains("rows") && answer.contains("what_if"));
  for (const ordered_json& entry : answer["what_if"]) {
    EXPECT_TRUE(entry["exact"]["total"].is_null());
    EXPECT_TRUE(entry["difference"]["total"].is_null());
  }
  const Outcome csv = simulate({"bomb", "--what-if", "--csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  // The change holds commas itself, so its field is in quotes, and the 1 after it is the row. The
  // header keeps the total's columns in their places.
  EXPECT_TRUE(
      csv.out.starts_with("change,row,exact_points,exact_factories,exact_total,"
                          "difference_points,difference_factories,difference_total\n"
                          "\"sf=2,2,4,7,10,14,19,25,25,0\",1,"))
      << csv.out;
}

// The error is written without its line end, which the check adds; the whole of stderr has to
// match, so a second line would fail too.
struct BadCase {
  Args args;
  std::string error;
};

// Each refused with exit code 2, its one line on stderr and nothing on stdout.
void expectRefused(const std::vector<BadCase>& cases) {
  for (const BadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome outcome = simulate(c.args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.error + "\n");
  }
}

// A line of a table for people, its cells parted by two spaces or more.
std::vector<std::string> cellsOf(std::string_view line) {
  std::vector<std::string> cells;
  while (!line.empty()) {
    // find_first_not_of gives npos when only spaces are left, and the minimum turns that into the
    // whole length, so the line becomes empty and the loop ends.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    // A single space stays inside its cell: "cv=0  1.5 %  -" gives "cv=0", "1.5 %" and "-". The
    // gap is 0 only when nothing was left after the leading spaces, and then no cell is added.
    const std::size_t gap = std::min(line.find("  "), line.size());
    if (gap > 0) cells.emplace_back(line.substr(0, gap));
    line.remove_prefix(gap);
  }
  return cells;
}

// The lines of the people's table of changes, after "Now", each as its label
// and cells, up to the blank line under the table.
std::vector<std::vector<std::string>> changeLines(const std::string& printed) {
  std::vector<std::vector<std::string>> lines;
  // The line break in front ties the match to the start of a line. Without such a line the result
  // is empty, which callers notice when they compare sizes or lists.
  const std::size_t start = printed.find("\nNow ");
  if (start == std::string::npos) return lines;
  // Searching from start + 1 skips the break that was just matched, so this lands on the line
  // after "Now", the first change.
  std::size_t at = printed.find('\n', start + 1) + 1;
  while (at < printed.size() && printed[at] != '\n') {
    const std::size_t end = printed.find('\n', at);
    lines.push_back(cellsOf(std::string_view(printed).substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

// A null figure, such as the total without the repair cost, counts as no difference. The others
// must be exactly 0.0: even a tiny remainder from rounding makes the change count as one that
// matters.
bool makesNoDifference(const ordered_json& entry) {
  return std::ranges::all_of(entry["difference"], [](const ordered_json& value) {
    return value.is_null() || value.get<double>() == 0.0;
  });
}

// The JSON list is the measure: it is split by makesNoDifference, and the table for people must
// hold just the part that matters, with the rest named in the line below it.
TEST(WhatIf, ChangesThatMakeNoDifferenceAreOneLineForPeopleAndAllInTheJson) {
  const struct {
    Args args;
    std::string line;  // under the table; none where every change makes a difference
  } cases[] = {
      {{"air"}, "These 2 changes make no difference: active-nf=on; inactive-nf=on"},
      // Nightfighters both: the night changes nothing.
      {{"air", "--night", "on", "--active-nf", "on", "--inactive-nf", "on"},
       "This change makes no difference: night=off"},
      {{"air", "--night", "on"}, ""},
      {{"bomb"}, "These 2 changes make no difference: Row 10: 2 factories; Row 10: intercepted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Args args = c.args;
    args.push_back("--what-if");
    const Outcome people = simulate(args);
    ASSERT_EQ(people.exitCode, 0) << people.err;
    args.push_back("--json");
    const ordered_json list = simulateJson(args)["what_if"];
    // The table holds the changes that make a difference, in the JSON's order.
    std::vector<std::size_t> changing;
    // Positions are kept rather than entries, so that line i of the table can be matched to
    // list[changing[i]].
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!makesNoDifference(list[i])) changing.push_back(i);
    }
    const auto lines = changeLines(people.out);
    // Asserted, since the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), changing.size()) << people.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const ordered_json& entry = list[changing[i]];
      // Only air changes are labelled with their own words. Bombardment lines read otherwise, such
      // as "Row 10: 2 factories", so their labels are not compared here.
      if (entry["row"].is_null()) {
        EXPECT_EQ(lines[i].front(), entry["change"]);
      }
      // The label is skipped because its own digits, as in "cv=-2", would satisfy the search.
      // Among the cells after it at least one needs a digit other than 0, or the line would look
      // like a change without effect.
      EXPECT_TRUE(std::any_of(lines[i].begin() + 1, lines[i].end(), [](const std::string& cell) {
        return cell.find_first_of("123456789") != std::string::npos;
      })) << lines[i].front();
    }
    const bool folded = !c.line.empty();
    // With an empty line the ending looked for is three line breaks, which must then be absent; so
    // one comparison covers the cases with and without a folded line.
    EXPECT_EQ(people.out.ends_with("\n\n" + c.line + "\n"), folded) << people.out;
    EXPECT_EQ(list.size() > changing.size(), folded);
  }
}

// The changes as quellstone-sim lists them for the setup, ordered by the
// figure: with --json, as people read them and as CSV.
struct Ordered {
  // The JSON and CSV lists hold all changes in the words of a link; the people's list has their
  // labels and leaves out the changes that make no difference, so it can be shorter.
  std::vector<std::string> json;
  std::vector<std::string> people;
  std::vector<std::string> csv;
};

// An empty second argument gives the list's own order, which the caller uses as its baseline.
Ordered orderedBy(const Args& setup, const std::vector<std::string>& by) {
  Args args = setup;
  args.push_back("--what-if");
  args.insert(args.end(), by.begin(), by.end());
  Ordered ordered;
  // --json goes on a copy, so the later calls with args print the people's table and then the CSV.
  Args json = args;
  json.push_back("--json");
  ordered.json = changesOf(simulateJson(json)["what_if"]);
  for (const auto& line : changeLines(simulate(args).out)) ordered.people.push_back(line.front());
  args.push_back("--csv");
  // Each line's first field after the header's, in quotes where it holds commas.
  const std::string csv = simulate(args).out;
  // Starts after the header's line break and steps from line to line.
  for (std::size_t at = csv.find('\n') + 1; at < csv.size(); at = csv.find('\n', at) + 1) {
    // A field such as "sf=2,2,4" is read from behind its opening quote to the closing one, while
    // an unquoted cv=-2 ends at the first comma.
    const bool quoted = csv[at] == '"';
    const std::size_t start = at + (quoted ? 1 : 0);
    ordered.csv.push_back(csv.substr(start, csv.find(quoted ? '"' : ',', start) - start));
  }
  return ordered;
}

// The expected order is made by sorting the plain JSON list here, then compared with what --by
// gives in all three outputs. The by values mix upper and lower case to show that case doesn't
// matter.
TEST(WhatIf, ByAFigureTheGreatestChangeUpOrDownComesFirstTiesInTheListsOrder) {
  const struct {
    Args setup;
    std::string by;      // as given
    std::string figure;  // its name in the list
  } cases[] = {
      {{"air"}, "AX2", "AX2"},
      {{"air"}, "dx", "DX"},
      {{"air", "--night", "on", "--hex", "sea", "--active", "fighter"}, "Ac", "AC"},
      {{"bomb"}, "points", "points"},
      {{"bomb", "--fac", "5,4,3,2,1,0,1,2,3,5"}, "TOTAL", "total"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.setup) + " --by " + c.by);
    Args args = c.setup;
    args.insert(args.end(), {"--what-if", "--json"});
    ordered_json list = simulateJson(args)["what_if"];
    // Each change that makes a difference by the words people read it in.
    const Ordered plain = orderedBy(c.setup, {});
    // Pairs the words of a change with its label by position: the n-th change that matters in the
    // JSON belongs to the n-th line of the plain table.
    std::map<std::string, std::string> peopleLabel;
    for (const ordered_json& entry : list) {
      // The right side of an assignment is evaluated before the left since C++17, so size() is
      // read before the new key goes in: the first change gets label 0, the second label 1. The
      // other order would be off by one.
      if (!makesNoDifference(entry))
        peopleLabel[entry["change"]] = plain.people.at(peopleLabel.size());
    }
    // The sort has to be stable, because changes of equal size must stay in the list's order.
    // Absolute values put -0.3 before 0.2. The figure must not be null here, so the cases keep the
    // repair cost included.
    std::stable_sort(list.begin(), list.end(), [&](const ordered_json& a, const ordered_json& b) {
      return std::abs(a["difference"][c.figure].get<double>()) >
             std::abs(b["difference"][c.figure].get<double>());
    });
    const Ordered ordered = orderedBy(c.setup, {"--by", c.by});
    EXPECT_EQ(ordered.json, changesOf(list));
    EXPECT_EQ(ordered.csv, ordered.json);
    // Without this a case whose list is already in order would pass even if --by did nothing.
    EXPECT_NE(ordered.json, plain.json) << "the order changed";
    // For people the same order, without the changes that make no difference.
    std::vector<std::string> people;
    for (const ordered_json& entry : list) {
      // The label is there because the map was filled under the same condition.
      if (!makesNoDifference(entry)) people.push_back(peopleLabel.at(entry["change"]));
    }
    EXPECT_EQ(ordered.people, people);
  }
}

// The allowed figures depend on the command and, for the bombardment, on the repair cost: without
// it "total" is refused and no longer offered. --by on its own is refused before its value
// matters, as "AX" with --versus shows.
TEST(WhatIf, ByNeedsTheListAndOneOfItsFigures) {
  const std::string needs =
      "--by needs --what-if; allowed: --by with --what-if (--by orders the list of changes that "
      "--what-if prints)";
  const std::string airFigures =
      "allowed values: AX2, AX1, AA, AC, AX, DX2, DX1, DA, DC, DX (any case)";
  const std::vector<BadCase> cases{
      {{"air", "--by", "AX2"}, "quellstone-sim air: " + needs},
      {{"bomb", "--by", "points", "--seed", "1"}, "quellstone-sim bomb: " + needs},
      {{"air", "--by", "AX", "--versus", "cv=0"}, "quellstone-sim air: " + needs},
      {{"air", "--what-if", "--by", "AX3"},
       "quellstone-sim air: --by: \"AX3\" is not allowed; " + airFigures},
      {{"air", "--what-if", "--by", "points"},
       "quellstone-sim air: --by: \"points\" is not allowed; " + airFigures},
      {{"bomb", "--what-if", "--by", "AX2"},
       "quellstone-sim bomb: --by: \"AX2\" is not allowed; allowed values: points, factories, "
       "total (any case)"},
      {{"bomb", "--what-if", "--by", "total", "--repair-cost", "off"},
       "quellstone-sim bomb: --by: \"total\" is not allowed without the factory repair cost "
       "included; allowed values: points, factories (any case)"},
      {{"air", "--what-if", "--by", "AX", "--csv", "--seed", "1"},
       "quellstone-sim air: --csv with --what-if prints the list alone; allowed: --csv without "
       "--runs and --seed, or --json for the series and the list together"},
  };
  expectRefused(cases);
  // Beside a series, and the last --by counts.
  const ordered_json both =
      simulateJson({"air", "--seed", "2", "--what-if", "--by", "AA", "--by", "AX", "--json"});
  ASSERT_TRUE(both.contains("tallies"));
  // The list comes from exact odds, so the seed has no part in it and the same order is expected
  // from a call without a series. AX given last must win over AA.
  EXPECT_EQ(changesOf(both["what_if"]), orderedBy({"air"}, {"--by", "AX"}).json);
}

// Side B is compared with a run in which its changes are given as ordinary flags, so --versus may
// add nothing to a side's own answer.
TEST(Versus, EachSetupIsAnsweredAsAloneWithBMinusABeside) {
  const Args a{"air", "--seed", "4711", "--runs", "2000", "--exact"};
  const ordered_json versus = simulateJson(
      {"air", "--seed", "4711", "--runs", "2000", "--exact", "--versus", "cv=0&bounce=off"});
  EXPECT_EQ(versus["a"], simulateJson(a));
  EXPECT_EQ(versus["b"], simulateJson({"air", "--seed", "4711", "--runs", "2000", "--exact", "--cv",
                                       "0", "--bounce", "off"}));
  // Each counter's B - A, and beside each side's counters its aircraft destroyed either way.
  const auto exact = [&](const char* side, const std::string& name) {
    const ordered_json& odds = versus[side]["exact"];
    // A side's JSON has no AX or DX, only their counters, so for those names the chance is AX2
    // plus AX1, or DX2 plus DX1.
    if (odds.contains(name)) return odds[name].get<double>();
    return odds[name + "2"].get<double>() + odds[name + "1"].get<double>();
  };
  // ordered_json keeps keys in the order they were written, so collecting the names checks their
  // order as well as their presence.
  std::vector<std::string> names;
  for (const auto& [name, difference] : versus["difference"]["exact"].items()) {
    names.push_back(name);
    EXPECT_DOUBLE_EQ(difference.get<double>(), exact("b", name) - exact("a", name)) << name;
  }
  const std::vector<std::string> expected{"AX2", "AX1", "AA", "AC", "AX",
                                          "DX2", "DX1", "DA", "DC", "DX"};
  EXPECT_EQ(names, expected);
  // Without --exact the sides have none, and the difference is still exact.
  const ordered_json plain = simulateJson({"air", "--seed", "4711", "--versus", "night=on"});
  EXPECT_FALSE(plain["a"].contains("exact"));
  EXPECT_EQ(plain["difference"]["exact"].size(), expected.size());
  // The last value counts, of a setting and of --versus, each a change of A.
  for (const Args& args :
       {Args{"air", "--seed", "1", "--versus", "cv=0&cv=3"},
        Args{"air", "--seed", "1", "--versus", "night=on", "--versus", "cv=3"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ordered_json last = simulateJson(args);
    // Both cases end with CV 3. In the second, night is off again: a later --versus replaces the
    // earlier one whole and does not add to it.
    EXPECT_EQ(last["b"]["settings"]["cv"], 3);
    EXPECT_EQ(last["b"]["settings"]["night"], "off");
  }
}

// For people each side's table ends with its aircraft destroyed: the sampled
// share of both counters that destroy it, the exact chance of either, and B - A.
TEST(Versus, EachSideTellsItsAircraftDestroyedBesideItsCounters) {
  // Run for people without --exact, though the table still has exact chances; the JSON run needs
  // the flag to give the sides those figures to compare with.
  const Args args{"air", "--seed", "17", "--runs", "500", "--versus", "cv=2&night=on"};
  Args json = args;
  json.insert(json.end(), {"--exact", "--json"});
  const ordered_json versus = simulateJson(json);
  const std::string printed = simulate(args).out;
  for (const auto& [side, killed, survives] :
       {std::tuple{"Active side's aircraft", "AX2", "AX1"},
        std::tuple{"Inactive side's aircraft", "DX2", "DX1"}}) {
    SCOPED_TRACE(side);
    // Filled in column order: A's sampled share and exact chance, B's two, then the change, with
    // the label put in front at the end. The texts come from the report's own functions, so this
    // checks which figures stand where, not how they are worded.
    std::vector<std::string> cells;
    for (const char* setup : {"a", "b"}) {
      const ordered_json& answer = versus[setup];
      const std::int32_t count = answer["tallies"][killed].get<std::int32_t>() +
                                 answer["tallies"][survives].get<std::int32_t>();
      cells.push_back(sampledShareText(count, answer["runs"], Telling::table));
      cells.push_back(chanceText(
          answer["exact"][killed].get<double>() + answer["exact"][survives].get<double>(),
          Telling::table));
    }
    // "AX2" is cut to "AX", the key of the summed difference.
    const std::string name = std::string(killed).substr(0, 2);
    cells.push_back(chanceChangeText(versus["difference"]["exact"][name]));
    cells.insert(cells.begin(), std::string(kDestroyedLabel));
    // The table's last line.
    const std::size_t table = printed.find(std::string(side) + "\n");
    ASSERT_NE(table, std::string::npos) << printed;
    // The table ends at a blank line or, if it is the last one, at the final line break: find then
    // gives npos and the minimum picks size() - 1.
    const std::size_t end = std::min(printed.find("\n\n", table), printed.size() - 1);
    // The search back starts before the break that ends the line, so it finds the one in front of
    // the last line.
    const std::size_t last = printed.rfind('\n', end - 1) + 1;
    EXPECT_EQ(cellsOf(std::string_view(printed).substr(last, end - last)), cells)
        << printed.substr(table, end - table);
  }
}

TEST(Versus, TheBombardmentsDifferenceHasTheRowsAndTheTotal) {
  // B changes a figure and drops the total at once. A still has its total, yet the difference must
  // be null, as one side alone gives nothing to subtract from.
  const ordered_json versus = simulateJson({"bomb", "--seed", "9", "--runs", "100", "--versus",
                                            "repair-cost=off&sf=25,2,4,7,10,14,19,25,25,0"});
  const ordered_json& exact = versus["difference"]["exact"];
  ASSERT_EQ(exact["rows"].size(), 10u);
  EXPECT_DOUBLE_EQ(exact["rows"][0]["points"], 1.0 - 0.4) << "25 factors in row 1 against 1";
  EXPECT_TRUE(exact["rows"][0]["total"].is_null()) << "B has no total";
  EXPECT_TRUE(exact["total"]["total"].is_null());
  EXPECT_EQ(versus["b"]["settings"]["repair_cost"], "off");
  const Outcome people =
      simulate({"bomb", "--seed", "9", "--runs", "100", "--versus", "fac=2,2,2,2,2,2,2,2,2,2"});
  EXPECT_TRUE(people.out.starts_with("Strategic bombardment, A against B, seed 9\n")) << people.out;
}

TEST(Versus, BadInputNamesTheSettingInTheLinksWords) {
  // Errors in a value or a name carry the words of the link's reader behind "--versus: ", while
  // clashes between flags are told in the command line's own words.
  const std::vector<BadCase> cases{
      {{"air", "--versus", "cv=12"},
       "quellstone-sim air: --versus: cv: \"12\" is not allowed; allowed values: whole numbers "
       "from -9 to 8"},
      {{"air", "--versus", "cv=0&seed=3"},
       "quellstone-sim air: --versus: unknown setting \"seed\"; allowed settings: cv, runs, "
       "bounce, "
       "night, hex, active, inactive, active-nf, inactive-nf"},
      {{"bomb", "--versus", "cv=0"},
       "quellstone-sim bomb: --versus: unknown setting \"cv\"; allowed settings: runs, sf, fac, "
       "intercepted, factory-destruction, repair-cost"},
      // Every value of a setting given twice, and of --versus given twice, is read.
      {{"air", "--versus", "cv=12&cv=0"},
       "quellstone-sim air: --versus: cv: \"12\" is not allowed; allowed values: whole numbers "
       "from -9 to 8"},
      {{"air", "--versus", "cv=0", "--versus", "night=dark"},
       "quellstone-sim air: --versus: night: \"dark\" is not allowed; allowed values: on, off"},
      {{"air", "--versus", "hex=land", "--versus", "cv=0"},
       "quellstone-sim air: --versus: hex: \"land\" is not allowed; allowed values: sea, active, "
       "inactive"},
      {{"air", "--versus", "cv"},
       "quellstone-sim air: --versus: cv: value missing; allowed values: whole numbers from -9 to "
       "8"},
      {{"air", "--versus", ""},
       "quellstone-sim air: --versus: \"\" names no setting; allowed values: settings in a "
       "link's words, name=value joined by &, such as cv=0&bounce=off"},
      {{"air", "--versus", "cv=0", "--sweep", "cv"},
       "quellstone-sim air: --versus and --sweep exclude each other; allowed: one of them "
       "(--versus "
       "compares two series, side by side)"},
      {{"air", "--versus", "cv=0", "--what-if"},
       "quellstone-sim air: --versus and --what-if exclude each other; allowed: one of them "
       "(--versus compares two series, side by side)"},
      {{"air", "--what-if", "--sweep", "cv"},
       "quellstone-sim air: --what-if and --sweep exclude each other; allowed: one of them (the "
       "list changes one setup, and the sweep plays one per CV)"},
      {{"air", "--what-if", "--exact"},
       "quellstone-sim air: --exact needs a series, and --what-if plays none without --runs or "
       "--seed; allowed: --exact with --runs or --seed"},
      {{"air", "--what-if", "--csv", "--seed", "1"},
       "quellstone-sim air: --csv with --what-if prints the list alone; allowed: --csv without "
       "--runs and --seed, or --json for the series and the list together"},
      {{"bomb", "--what-if", "--distribution", "--csv"},
       "quellstone-sim bomb: --csv holds one table; allowed: --what-if or --distribution with "
       "--csv, or --json for both"},
  };
  expectRefused(cases);
}

// A starts as a copy of the link's setup and takes the vs. settings on top, leaving the setup as
// it was: CV 0 for A beside CV 1. Night is off already, so vs.night=off is dropped when the link
// is written again.
TEST(PinnedLink, ALinksSetupAIsItsSetupWithTheVsSettings) {
  const QuerySettings read = readQuery(Command::air, "cv=1&seed=5&vs.cv=0&vs.night=off&vs.hex=sea");
  ASSERT_TRUE(read.problems.empty());
  ASSERT_TRUE(read.pinned.has_value());
  EXPECT_EQ(read.pinned->air.combatValue, 0);
  EXPECT_EQ(read.pinned->air.hexControl, kSeaArea);
  EXPECT_EQ(read.setup.air.combatValue, 1);
  // Only the settings in which A differs are written, in the command line's order.
  EXPECT_TRUE(canonicalQuery(read).ends_with("&seed=5&vs.cv=0&vs.hex=sea")) << canonicalQuery(read);
  // The seed is not a setting A can have for itself, so vs.seed is a problem of its own. Both
  // problems are reported in the link's order, the names keep their vs. prefix, and no A is
  // pinned.
  const QuerySettings bad = readQuery(Command::air, "vs.cv=12&vs.seed=3");
  ASSERT_EQ(bad.problems.size(), 2u);
  EXPECT_EQ(bad.problems[0].message,
            "vs.cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8");
  EXPECT_EQ(bad.problems[1].parameter, "vs.seed");
  EXPECT_FALSE(bad.pinned.has_value());
}

TEST(PinnedLink, AnAThatEqualsTheSetupStaysPinnedByItsFirstSetting) {
  // When A equals the setup no setting differs, and a link without any vs. would lose the pinned
  // A. So the command's first setting is written: cv for air, runs for the bombardment. In the
  // second case the link names night and hex, but vs.cv=-1, the default CV, is what stays.
  const struct {
    Command command;
    const char* query;
    const char* pinnedBy;
  } cases[] = {
      {Command::air, "cv=2&vs.cv=2", "&vs.cv=2"},
      {Command::air, "night=on&vs.night=on&vs.hex=inactive", "&vs.cv=-1"},
      {Command::bomb, "runs=100&vs.runs=100&seed=3", "&seed=3&vs.runs=100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const QuerySettings read = readQuery(c.command, c.query);
    ASSERT_TRUE(read.pinned.has_value());
    const std::string query = canonicalQuery(read);
    EXPECT_TRUE(query.ends_with(c.pinnedBy)) << query;
    // The written link is read and written once more: it must still pin A and come out unchanged.
    const QuerySettings again = readQuery(c.command, query);
    ASSERT_TRUE(again.pinned.has_value());
    EXPECT_EQ(canonicalQuery(again), query);
  }
}

}  // namespace
}  // namespace quellstone::cli
