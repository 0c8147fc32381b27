// quellstone-sim in-process: reproducible output, the engine's own tallies
// for a given seed, and the shapes of the three kinds of output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "air_combat.h"
#include "bombardment.h"
#include "command_line.h"
#include "run_simulator.h"

namespace quellstone::cli {

using namespace report;

namespace {

using Args = std::vector<std::string>;
using nlohmann::json;

using Outcome = testing::SimulatorOutcome;
using testing::simulate;

// A non-zero exit code is recorded without stopping here, so the parse still runs. If the
// simulator printed no JSON, the parse throws, and gtest reports that as a failure of the calling
// test.
json simulateJson(const Args& args) {
  const Outcome run = simulate(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return json::parse(run.out);
}

// std::getline drops the line ends, and a final newline adds no empty entry: "a\nb\n" gives two
// lines, and an empty text gives none. The line counts and the uses of back() below rely on this.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The whole text is compared, so any value taken from the clock or from state left over by the
// first call would show up. The exit code is checked as well, because two identical failures would
// also give equal output.
TEST(Simulator, TheSameSeedGivesTheSameOutputTwice) {
  // 4294967295 is 2^32 - 1, the largest seed that fits in 32 bits.
  const std::vector<Args> cases{
      {"air", "--seed", "99"},
      {"air", "--seed", "99", "--sweep", "cv", "--runs", "1000", "--exact"},
      {"air", "--seed", "5", "--night", "on", "--json"},
      {"bomb", "--seed", "99", "--exact"},
      {"bomb", "--seed", "4294967295", "--csv", "--intercepted", "1,1,1,1,1,0,0,0,0,0"},
  };
  for (const Args& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome first = simulate(args);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(simulate(args).out, first.out);
  }
}

// The comparison covers the complete documents, so seed, settings and tallies must all agree. It
// also means that the JSON may not say whether the seed was given or drawn.
TEST(Simulator, WithoutASeedItReportsTheSeedThatReproducesTheRun) {
  const json unseeded = simulateJson({"air", "--json", "--runs", "2000"});
  const std::string seed = std::to_string(unseeded["seed"].get<std::uint32_t>());
  EXPECT_EQ(simulateJson({"air", "--json", "--runs", "2000", "--seed", seed}), unseeded);
}

// The values are filled in by position, so the order of the keys has to stay that of the tallies:
// the four A counts first, then the four D counts.
AirCombatTallies talliesOf(const json& object) {
  const json& t = object["tallies"];
  return {t["AX2"], t["AX1"], t["AA"], t["AC"], t["DX2"], t["DX1"], t["DA"], t["DC"]};
}

// The reference for the air tests: it runs the engine directly, with a fresh state and a fresh
// generator on each call, so no earlier series can shift the rolls.
AirCombatTallies engineTallies(AirCombatSettings settings, std::uint32_t seed) {
  AirCombatState state;
  state.settings = settings;
  LcgRandom random(seed);
  RunTestSeries(state, random);
  return state.tallies;
}

// What the window would count after its generator was seeded with the same number.
TEST(Simulator, ASeededSeriesGivesTheEnginesTallies) {
  struct Case {
    Args args;
    AirCombatSettings settings;
    std::uint32_t seed;
  };
  // Written out by hand rather than parsed, so that a wrongly read option shows up as different
  // tallies. Each assignment mirrors one option of the second case below, and the two must be
  // changed together.
  AirCombatSettings nightFighters = kAirCombatDefaults;
  nightFighters.combatValue = 4;
  nightFighters.runs = 30'000;
  nightFighters.nightMission = 1;
  nightFighters.activeBomber = 0;
  nightFighters.inactiveNightfighter = 1;
  nightFighters.hexControl = kSeaArea;
  AirCombatSettings twoBombers = kAirCombatDefaults;
  twoBombers.inactiveBomber = 1;
  // Seed 0 is a case of its own: it has to count as a given seed, not as a missing one.
  const std::vector<Case> cases{
      {{"air", "--seed", "0", "--json"}, kAirCombatDefaults, 0},
      {{"air", "--seed", "123456789", "--json", "--cv", "4", "--runs", "30000", "--night", "on",
        "--active", "fighter", "--inactive-nf", "on", "--hex", "sea"},
       nightFighters,
       123456789},
      {{"air", "--seed", "8", "--json", "--inactive", "bomber"}, twoBombers, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(talliesOf(simulateJson(c.args)), engineTallies(c.settings, c.seed));
  }
}

// Every line must start again from seed 31. If one generator ran on through the sweep, only the
// first line would match engineTallies, which seeds anew for each combat value.
TEST(Simulator, EveryLineOfASweepIsItsOwnSeededSeries) {
  const json sweep = simulateJson({"air", "--sweep", "cv", "--seed", "31", "--runs", "500",
                                   "--bounce", "off", "--json", "--exact"});
  ASSERT_TRUE(sweep.is_array());
  // Fatal on purpose: the loop below indexes the array by cv - kMinCombatValue, and a shorter
  // array would be read past its end.
  ASSERT_EQ(sweep.size(), 18u);
  AirCombatSettings settings = kAirCombatDefaults;
  settings.runs = 500;
  settings.bounceAllowed = 0;
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    const json& line = sweep[static_cast<std::size_t>(cv - kMinCombatValue)];
    settings.combatValue = cv;
    EXPECT_EQ(line["settings"]["cv"], cv);
    EXPECT_EQ(line["settings"]["bounce"], "off");
    EXPECT_EQ(line["seed"], 31);
    EXPECT_EQ(talliesOf(line), engineTallies(settings, 31));
    EXPECT_TRUE(line.contains("exact"));
  }
}

TEST(Simulator, ASeededBombardmentGivesTheEnginesSums) {
  const json result = simulateJson({"bomb", "--seed", "2024", "--runs", "3000", "--sf",
                                    "25,25,20,15,10,5,3,1,0,12", "--fac", "5,3,2,1,0,5,5,5,5,4",
                                    "--intercepted", "1,0,1,0,1,0,1,0,1,0", "--json"});
  BombardmentState state;
  // These arrays repeat the lists of the command line, and (row + 1) % 2 yields its 1,0,1,0,...
  // pattern: row 0 gives 1, row 1 gives 0.
  const std::array<std::int32_t, 10> sf{25, 25, 20, 15, 10, 5, 3, 1, 0, 12};
  const std::array<std::int32_t, 10> fac{5, 3, 2, 1, 0, 5, 5, 5, 5, 4};
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    state.targets[row] = {
        .SF = sf[row], .Intercepted = static_cast<std::int32_t>((row + 1) % 2), .Fac = fac[row]};
  }
  state.Runs = 3000;
  LcgRandom random(2024);
  // The command line does not mention factory destruction, so the true passed here has to agree
  // with the simulator's default. The figures can be derived only after the run has filled the
  // sums.
  RunBombardment(state, random, true);
  const auto texts = DeriveBombardmentFigures(state, true);
  // Two ways of counting meet here: the engine's sums and texts keep the total in slot 0 and the
  // rows in 1 to 10, while the inputs and the JSON array start at 0. Row 1 is therefore compared
  // with sf[0] and rows[0].
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    const json& line = result["rows"][row - 1];
    SCOPED_TRACE(row);
    EXPECT_EQ(line["row"], row);
    EXPECT_EQ(line["SF"], sf[row - 1]);
    EXPECT_EQ(line["BPdestr"], state.BPdestr[row]);
    EXPECT_EQ(line["FacDestr"], state.FacDestr[row]);
    EXPECT_EQ(line["Destr"], state.Destr[row]);
    EXPECT_EQ(line["mean_total"], texts[row].total);
  }
  EXPECT_EQ(result["total"]["BPdestr"], state.BPdestr[0]);
  EXPECT_EQ(result["total"]["mean_points"], texts[0].points);
}

TEST(Simulator, JsonHasTheExactOddsOnlyWhenAskedFor) {
  const json air = simulateJson({"air", "--seed", "1", "--runs", "100", "--json", "--exact"});
  EXPECT_EQ(air["runs"], 100);
  EXPECT_EQ(air["settings"]["hex"], "inactive");
  double activeSum = 0;
  // The four outcomes of one side exclude each other and cover every case, so their chances add up
  // to 1. The tolerance only absorbs the rounding of the doubles.
  for (const char* name : {"AX2", "AX1", "AA", "AC"}) activeSum += air["exact"][name].get<double>();
  EXPECT_NEAR(activeSum, 1.0, 1e-12);
  EXPECT_FALSE(simulateJson({"air", "--seed", "1", "--json"}).contains("exact"));

  const json bomb =
      simulateJson({"bomb", "--seed", "1", "--json", "--exact", "--repair-cost", "off"});
  ASSERT_EQ(bomb["rows"].size(), 10u);
  // Without the repair cost there is no combined figure: the sum is null and the mean a dash, in
  // the rows as in the total.
  EXPECT_TRUE(bomb["rows"][0]["Destr"].is_null());
  EXPECT_EQ(bomb["rows"][0]["mean_total"], "-");
  EXPECT_EQ(bomb["total"]["mean_total"], "-");
  EXPECT_FALSE(bomb["total"].contains("row"));
  ASSERT_EQ(bomb["exact"]["rows"].size(), 10u);
  // Plain equality works for these two means because 1.0 and 0.5 have exact binary forms.
  EXPECT_EQ(bomb["exact"]["rows"][7]["points"], 1.0);  // 25 factors, one factory
  EXPECT_EQ(bomb["exact"]["rows"][7]["factories"], 0.5);
  EXPECT_FALSE(simulateJson({"bomb", "--seed", "1", "--json"}).contains("exact"));
}

TEST(Simulator, CsvHasAHeaderAndOneLinePerResult) {
  // The counts include the header: 1 + 1 for a single series, 1 + 18 for the sweep over the combat
  // values, and 1 + 10 rows + 1 total for a bombardment. Two cases give no seed, which is fine
  // because only the shape is checked.
  const struct {
    Args args;
    std::size_t lines;
    std::string header;
  } cases[] = {
      {{"air", "--csv", "--seed", "3"}, 2, "runs,seed,cv,bounce,night,hex,active,inactive,"},
      {{"air", "--csv", "--sweep", "cv", "--runs", "10", "--exact"}, 19, "runs,seed,cv,"},
      {{"bomb", "--csv", "--exact"}, 12, "runs,seed,factory_destruction,repair_cost,row,SF,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome run = simulate(c.args);
    const auto csv = lines(run.out);
    ASSERT_EQ(csv.size(), c.lines);
    EXPECT_TRUE(csv[0].starts_with(c.header)) << csv[0];
    // Equal comma counts mean equal column counts only as long as no field contains a comma
    // itself, not even inside quotes.
    const auto commas = std::count(csv[0].begin(), csv[0].end(), ',');
    for (const std::string& line : csv)
      EXPECT_EQ(std::count(line.begin(), line.end(), ','), commas);
  }
  // The total has no inputs of its own, so the fields after its label stay empty instead of being
  // left out, which keeps the columns in step with the header.
  EXPECT_TRUE(lines(simulate({"bomb", "--csv"}).out).back().find(",total,,,,") !=
              std::string::npos);
}

// The window's figures, and columns that line up: in a table whose figures
// are right-aligned every line of the result block ends at the same place.
TEST(Simulator, TheTableForPeopleShowsTheWindowsFiguresInColumns) {
  const Outcome air = simulate({"air", "--seed", "4711", "--exact"});
  AirCombatSettings settings = kAirCombatDefaults;
  const AirCombatTallies tallies = engineTallies(settings, 4711);
  EXPECT_NE(air.out.find("Air combat: 10000 runs, seed 4711"), std::string::npos);
  // The command gives no --runs, so the literal 10'000 must follow the default number of runs.
  EXPECT_NE(air.out.find(TallyText(tallies.AX2, 10'000)), std::string::npos);
  EXPECT_NE(air.out.find(TallyText(tallies.DC, 10'000)), std::string::npos);
  const auto airLines = lines(air.out);
  const auto result = std::find_if(airLines.begin(), airLines.end(),
                                   [](const std::string& l) { return l.starts_with("Result"); });
  ASSERT_NE(result, airLines.end());
  // size() counts bytes, and a character such as ± takes two in UTF-8. Lines of equal size
  // therefore line up only if they hold equally many such characters.
  for (auto line = result; line != result + 5; ++line) EXPECT_EQ(line->size(), result->size());

  const Outcome bomb = simulate({"bomb", "--seed", "4711", "--runs", "1000"});
  const auto bombLines = lines(bomb.out);
  // Keeps end() - 11 inside the vector; those last eleven lines are the ten rows and the total.
  ASSERT_GE(bombLines.size(), 12u);
  const std::size_t width = bombLines.back().size();
  for (auto line = bombLines.end() - 11; line != bombLines.end(); ++line) {
    EXPECT_EQ(line->size(), width) << *line;
  }
  EXPECT_TRUE(bombLines.back().starts_with("Total"));
}

// "1 runs", "1 factories" and the like: a plural after the count one.
bool saysOneInThePlural(const std::string& text) {
  for (const std::string plural : {"runs", "points", "factories", "values", "changes"}) {
    const std::string words = "1 " + plural;
    // The search resumes one character after each hit, because an early hit may be harmless while
    // a later one is not.
    for (std::size_t at = text.find(words); at != std::string::npos;
         at = text.find(words, at + 1)) {
      // The neighbours decide whether the 1 stands alone: in "11 runs" the match has a digit
      // before it, in "0.1 points" a dot, and both are passed over. At either end of the text a
      // space stands in. The casts are needed because the bytes of ± may be negative as char,
      // which std::isdigit and std::isalpha do not accept.
      const auto before = static_cast<unsigned char>(at > 0 ? text[at - 1] : ' ');
      const std::size_t end = at + words.size();
      const auto after = static_cast<unsigned char>(end < text.size() ? text[end] : ' ');
      if (!std::isdigit(before) && before != '.' && !std::isalpha(after)) return true;
    }
  }
  return false;
}

// One of anything is said in the singular, and a series of one run, whose
// shares are 0 % or 100 %, tells no margin but why it has none.
TEST(Simulator, OneOfAnythingIsSingularAndOneRunHasNoMargin) {
  const std::string noMargin =
      "No margin: one run shows no spread, and a margin needs 2 runs or more\n";
  // The third row starts with one factory and the others with none. The expected what-if lines are
  // one higher, 0 to 1 in row 1 and 1 to 2 in row 3, so a single call shows both the singular and
  // the plural.
  const std::string oneFactory = "--fac=0,0,1,0,0,0,0,0,0,0";
  const struct {
    Args args;
    std::vector<std::string> mentions;
  } cases[] = {
      {{"air", "--runs", "1", "--seed", "1", "--exact"}, {"Air combat: 1 run, seed 1\n", noMargin}},
      {{"air", "--runs", "1", "--seed", "1", "--sweep", "cv"}, {": 1 run, seed 1\n", noMargin}},
      {{"air", "--runs", "1", "--seed", "1", "--show", "1"}, {"Run 1, from seed 1\n", noMargin}},
      {{"bomb", "--runs", "1", "--seed", "3", "--exact"},
       {"Strategic bombardment: 1 run, seed 3\n", noMargin}},
      {{"bomb", "--runs", "1", "--seed", "3", "--show", "points:1"},
       {"(the first with at least 1 point)", "with 1 factory the row loses at most 1 of each"}},
      {{"bomb", "--runs", "2", "--seed", "1", "--show", "factories:1"},
       {"(the first with at least 1 factory)"}},
      {{"bomb", oneFactory, "--what-if"}, {"Row 1: 1 factory ", "Row 3: 2 factories "}},
      {{"air", "--night", "on", "--active-nf", "on", "--inactive-nf", "on", "--what-if"},
       {"\nThis change makes no difference: night=off\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome run = simulate(c.args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& mention : c.mentions) {
      EXPECT_NE(run.out.find(mention), std::string::npos) << mention << " in\n" << run.out;
    }
    EXPECT_FALSE(saysOneInThePlural(run.out)) << run.out;
    // With a share of 0 % or 100 % the usual margin, built on p(1 - p), comes out as zero and
    // would read as certainty.
    EXPECT_EQ(run.out.find("±0.00 %"), std::string::npos) << run.out;
  }
}

TEST(Simulator, BadInputWritesOneLineAndNothingToStdout) {
  // Three kinds of bad input: a value out of range, a list with two entries instead of ten, and an
  // unknown option.
  for (const Args& args :
       {Args{"air", "--cv", "12"}, Args{"bomb", "--sf", "1,2"}, Args{"air", "--x"}}) {
    const Outcome run = simulate(args);
    EXPECT_EQ(run.exitCode, kExitBadInput);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(lines(run.err).size(), 1u);
  }
}

TEST(Simulator, AFailedWriteIsReported) {
  std::istringstream in;
  // A stream without a buffer has its badbit set from the start, so every write fails without a
  // full disk or a closed pipe. simulate takes only the arguments, hence the direct call to
  // runSimulator; the arguments are valid, which leaves the output as the only cause of failure.
  std::ostream broken(nullptr);
  std::ostringstream err;
  EXPECT_EQ(runSimulator({"air", "--runs", "1"}, in, broken, err), kExitOutputFailed);
  EXPECT_NE(err.str().find("could not write"), std::string::npos);
}

}  // namespace
}  // namespace quellstone::cli
