// Reading the command line: every flag lands in its setting, and every kind
// of bad input gets one line naming the flag and what it allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_flags.h"
#include "command_line.h"
#include "flags.h"
#include "settings_text.h"
#include "what_if_order.h"

namespace quellstone::cli {

using namespace report;

namespace {

using Args = std::vector<std::string>;

// The failed check does not stop the test: value_or then hands back a default Request, so the
// caller's checks run on a real object instead of an empty optional.
Request parsedOptions(const Args& args) {
  const ParsedCommandLine parsed = parseCommandLine(args);
  EXPECT_TRUE(parsed.request.has_value()) << parsed.error;
  return parsed.request.value_or(Request{});
}

// A bare command has to give the same setup as the shared defaults. The air settings are compared
// as a whole, so a field added to them is covered if their comparison covers it; the bombardment's
// are compared one by one, and a new one needs its own line here.
TEST(CommandLine, DefaultsAreTheWindowsDefaults) {
  const Request air = parsedOptions({"air"});
  EXPECT_EQ(air.setup.command, Command::air);
  EXPECT_EQ(air.setup.air, kAirCombatDefaults);
  // An unset seed is different from seed 0, which the next test gives explicitly.
  EXPECT_FALSE(air.setup.seed.has_value());
  EXPECT_EQ(air.format, OutputFormat::people);
  EXPECT_FALSE(air.exact);
  EXPECT_FALSE(air.sweepCombatValue);

  const Request bomb = parsedOptions({"bomb"});
  EXPECT_EQ(bomb.setup.command, Command::bomb);
  EXPECT_EQ(bomb.setup.bomb.runs, 10'000);
  EXPECT_TRUE(bomb.setup.bomb.allowFactoryDestruction);
  EXPECT_TRUE(bomb.setup.bomb.includeRepairCost);
  // The targets come from the function that fills in the defaults, not from a copy of the numbers,
  // so the two cannot drift apart.
  BombardmentState defaults;
  setDefaultTargets(defaults);
  EXPECT_EQ(bomb.setup.bomb.targets, defaults.targets);
}

// The check is a function because each case looks at other fields of the request, and some at
// several.
struct GoodCase {
  Args args;
  std::function<void(const Request&)> check;
};

// Each case parses one line and looks at the fields it should set. The limits of the ranges are
// given as well as values inside them: -9 and 8 for the CV, 1 and 10000000 for the runs, 0 and
// 4294967295 for the seed. Both "--cv 8" and "--cv=8" forms have to work, a value may start with a
// minus, and of a flag given twice the last one counts.
TEST(CommandLine, EveryFlagSetsItsSetting) {
  const std::vector<GoodCase> cases{
      {{"air", "--cv", "-9"}, [](const Request& o) { EXPECT_EQ(o.setup.air.combatValue, -9); }},
      {{"air", "--cv=8"}, [](const Request& o) { EXPECT_EQ(o.setup.air.combatValue, 8); }},
      {{"air", "--cv", "3", "--cv", "-2"},
       [](const Request& o) { EXPECT_EQ(o.setup.air.combatValue, -2); }},
      {{"air", "--runs", "1"}, [](const Request& o) { EXPECT_EQ(o.setup.air.runs, 1); }},
      {{"air", "--runs", "10000000"},
       [](const Request& o) { EXPECT_EQ(o.setup.air.runs, 10'000'000); }},
      {{"air", "--runs", "1234"}, [](const Request& o) { EXPECT_EQ(o.setup.air.runs, 1234); }},
      {{"air", "--bounce", "off"},
       [](const Request& o) { EXPECT_EQ(o.setup.air.bounceAllowed, 0); }},
      {{"air", "--night", "on"}, [](const Request& o) { EXPECT_EQ(o.setup.air.nightMission, 1); }},
      {{"air", "--hex", "sea"},
       [](const Request& o) { EXPECT_EQ(o.setup.air.hexControl, kSeaArea); }},
      {{"air", "--hex", "active"},
       [](const Request& o) { EXPECT_EQ(o.setup.air.hexControl, kActiveSideHex); }},
      {{"air", "--active", "fighter", "--inactive", "bomber"},
       [](const Request& o) {
         // The two sides are given opposite types, so a mix-up of the sides would show: fighter is
         // 0 and bomber is 1.
         EXPECT_EQ(o.setup.air.activeBomber, 0);
         EXPECT_EQ(o.setup.air.inactiveBomber, 1);
       }},
      {{"air", "--active-nf", "on", "--inactive-nf", "on"},
       [](const Request& o) {
         EXPECT_EQ(o.setup.air.activeNightfighter, 1);
         EXPECT_EQ(o.setup.air.inactiveNightfighter, 1);
       }},
      {{"air", "--seed", "0"}, [](const Request& o) { EXPECT_EQ(o.setup.seed, 0u); }},
      {{"air", "--seed", "4294967295"},
       [](const Request& o) { EXPECT_EQ(o.setup.seed, 4294967295u); }},
      {{"air", "--sweep", "cv", "--json", "--exact"},
       [](const Request& o) {
         EXPECT_TRUE(o.sweepCombatValue);
         EXPECT_EQ(o.format, OutputFormat::json);
         EXPECT_TRUE(o.exact);
       }},
      {{"air", "--csv"}, [](const Request& o) { EXPECT_EQ(o.format, OutputFormat::csv); }},
      {{"bomb", "--runs", "7"}, [](const Request& o) { EXPECT_EQ(o.setup.bomb.runs, 7); }},
      {{"bomb", "--sf", "0,1,2,3,4,5,6,7,8,25", "--fac", "5,4,3,2,1,0,1,2,3,4", "--intercepted",
        "1,0,1,0,1,0,1,0,1,1"},
       [](const Request& o) {
         // The three lists are read by position, entry i going to target i. Here the first target
         // takes the first entry of each: SF 0, Fac 5, Intercepted 1. The first, sixth and last
         // targets are checked, so a shift by one place would show.
         EXPECT_EQ(o.setup.bomb.targets[0],
                   (BombardmentTarget{.SF = 0, .Intercepted = 1, .Fac = 5}));
         EXPECT_EQ(o.setup.bomb.targets[5],
                   (BombardmentTarget{.SF = 5, .Intercepted = 0, .Fac = 0}));
         EXPECT_EQ(o.setup.bomb.targets[9],
                   (BombardmentTarget{.SF = 25, .Intercepted = 1, .Fac = 4}));
       }},
      {{"bomb", "--factory-destruction", "off", "--repair-cost", "off", "--seed", "12"},
       [](const Request& o) {
         EXPECT_FALSE(o.setup.bomb.allowFactoryDestruction);
         EXPECT_FALSE(o.setup.bomb.includeRepairCost);
         EXPECT_EQ(o.setup.seed, 12u);
         // A plain bombardment plays its series and gives no distribution; the distribution cases
         // below turn this round.
         EXPECT_FALSE(o.distribution);
         EXPECT_TRUE(o.playSeries);
       }},
      {{"air", "--show", "ax2", "--runs", "10"},
       [](const Request& o) {
         // An ASSERT leaves only this lambda, which is enough to keep the lines after it from
         // reading an empty choice. "ax2" is given in small letters because counters are taken in
         // any case.
         ASSERT_TRUE(o.show.has_value());
         EXPECT_EQ(o.show->kind, RunChoice::Kind::counter);
         EXPECT_EQ(o.show->counter, kAX2);
       }},
      {{"bomb", "--show", "10"},
       [](const Request& o) {
         ASSERT_TRUE(o.show.has_value());
         EXPECT_EQ(o.show->kind, RunChoice::Kind::number);
         EXPECT_EQ(o.show->number, 10);
       }},
      {{"bomb", "--show", "total:0"},
       [](const Request& o) {
         ASSERT_TRUE(o.show.has_value());
         EXPECT_EQ(o.show->kind, RunChoice::Kind::bound);
         // Figures are held by index, and total is index 2. Its bound of 0 is a proper value, not
         // a sign that none was given.
         EXPECT_EQ(o.show->figure, 2u);
         EXPECT_EQ(o.show->bound, 0);
       }},
      // The distribution plays a series only when the runs or the seed are given too.
      {{"bomb", "--distribution", "--csv"},
       [](const Request& o) {
         EXPECT_TRUE(o.distribution);
         // playSeries is what tells a distribution on its own from one beside a series:
         // --distribution turns it off, and --runs or --seed turns it on again, whether they stand
         // before the flag or after it, as the next two cases show.
         EXPECT_FALSE(o.playSeries);
         EXPECT_EQ(o.format, OutputFormat::csv);
       }},
      {{"bomb", "--runs", "100", "--distribution", "--json", "--exact"},
       [](const Request& o) {
         EXPECT_TRUE(o.distribution);
         EXPECT_TRUE(o.playSeries);
         EXPECT_EQ(o.setup.bomb.runs, 100);
       }},
      {{"bomb", "--distribution", "--seed", "3"},
       [](const Request& o) {
         EXPECT_TRUE(o.playSeries);
         EXPECT_EQ(o.setup.seed, 3u);
       }},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    c.check(parsedOptions(c.args));
  }
}

// A line to refuse, with the pieces of text its message has to hold. Pieces instead of the whole
// message leave the wording between them free; the tests further down compare whole messages.
struct BadCase {
  Args args;
  std::vector<std::string> mentions;  // what the one line must name
};

TEST(CommandLine, BadInputGetsOneLineNamingTheFlagAndItsValues) {
  // The start of the list of air flags that a message about an unknown flag or argument prints.
  // Only the first three are named, so flags added after them do not break the cases.
  const std::string airFlags = "--cv, --runs, --bounce";
  // Some cases hang on the rest of the line. "--show 11 --runs 10" is refused with the range 1 to
  // 10, although the runs come after it, so a run's number is checked once the whole line is read.
  // A total is refused when the repair cost is off. The limits of K also depend on the flag: for
  // the default bombardment --show takes points up to 9 and --best-split up to 10, so the two
  // messages cannot share their numbers. Of two bad or repeated --show values, a 0 is refused in
  // either place.
  const std::vector<BadCase> cases{
      // Unknown flags, commands and arguments.
      {{"air", "--color", "red"}, {"unknown flag \"--color\"", airFlags}},
      {{"air", "-x"}, {"unknown flag \"-x\"", airFlags}},
      {{"air", "5"}, {"unexpected argument \"5\"", airFlags}},
      {{"air", "bomb"}, {"unexpected argument \"bomb\""}},
      {{"air", "--", "--cv", "3"}, {"quellstone-sim air: unexpected argument \"--cv\"", airFlags}},
      {{"bomb", "--cv", "1"}, {"unknown flag \"--cv\"", "--sf, --fac, --intercepted"}},
      {{"air", "--version"}, {"unknown flag \"--version\""}},
      {{"--seed", "1", "air"}, {"unknown flag \"--seed\"", "air, bomb"}},
      {{"fly"}, {"unknown command \"fly\"", "air, bomb"}},
      {{}, {"no command", "air, bomb"}},
      // Missing values.
      {{"air", "--cv"}, {"--cv: value missing", "-9 to 8"}},
      {{"air", "--runs", "--exact"}, {"--runs: value missing", "1 to 10000000"}},
      {{"bomb", "--sf"}, {"--sf: value missing", "ten whole numbers from 0 to 25"}},
      {{"air", "--seed="}, {"--seed: value missing", "0 to 4294967295"}},
      // Values out of range or not numbers.
      {{"air", "--cv", "9"}, {"--cv: \"9\" is not allowed", "-9 to 8"}},
      {{"air", "--cv", "-10"}, {"--cv: \"-10\"", "-9 to 8"}},
      {{"air", "--cv", "1.5"}, {"--cv: \"1.5\"", "-9 to 8"}},
      {{"air", "--cv", "+1"}, {"--cv: \"+1\"", "-9 to 8"}},
      {{"air", "--cv", " 1"}, {"--cv: \" 1\"", "-9 to 8"}},
      {{"air", "--runs", "0"}, {"--runs: \"0\"", "1 to 10000000"}},
      {{"air", "--runs", "10000001"}, {"--runs: \"10000001\"", "1 to 10000000"}},
      {{"air", "--runs", "99999999999999999999"}, {"--runs:", "1 to 10000000"}},
      {{"bomb", "--runs", "1e3"}, {"--runs: \"1e3\"", "1 to 10000000"}},
      {{"air", "--seed", "4294967296"}, {"--seed: \"4294967296\"", "0 to 4294967295"}},
      {{"bomb", "--seed", "-1"}, {"--seed: \"-1\"", "0 to 4294967295"}},
      {{"air", "--cv", "1", "--cv", "99"}, {"--cv: \"99\"", "-9 to 8"}},
      // Names outside their choices.
      {{"air", "--bounce", "yes"}, {"--bounce: \"yes\"", "on, off"}},
      {{"air", "--night", "ON"}, {"--night: \"ON\"", "on, off"}},
      {{"air", "--hex", "land"}, {"--hex: \"land\"", "sea, active, inactive"}},
      {{"air", "--active", "zeppelin"}, {"--active: \"zeppelin\"", "fighter, bomber"}},
      {{"air", "--inactive", ""}, {"--inactive: \"\"", "fighter, bomber"}},
      {{"air", "--active-nf", "1"}, {"--active-nf: \"1\"", "on, off"}},
      {{"air", "--inactive-nf", "true"}, {"--inactive-nf: \"true\"", "on, off"}},
      {{"air", "--sweep", "runs"}, {"--sweep: \"runs\"", "cv"}},
      {{"bomb", "--factory-destruction", "no"}, {"--factory-destruction: \"no\"", "on, off"}},
      {{"bomb", "--repair-cost", "0"}, {"--repair-cost: \"0\"", "on, off"}},
      // Lists of the wrong length or with a bad value.
      {{"bomb", "--sf", "1,2,3"}, {"--sf: \"1,2,3\" has 3 values, not 10", "0 to 25"}},
      {{"bomb", "--fac", "1,1,1,1,1,1,1,1,1,1,1"}, {"--fac:", "has 11 values, not 10", "0 to 5"}},
      {{"bomb", "--intercepted", ""}, {"--intercepted:", "has 1 value, not 10", "0 or 1"}},
      {{"bomb", "--sf", "1,2,3,4,5,6,7,8,9,26"}, {"--sf:", "value 10 is \"26\"", "0 to 25"}},
      {{"bomb", "--fac", "1,,1,1,1,1,1,1,1,1"}, {"--fac:", "value 2 is \"\"", "0 to 5"}},
      {{"bomb", "--intercepted", "0,0,0,0,0,0,0,0,0,2"}, {"--intercepted:", "0 or 1"}},
      // Switches given a value, and flags that exclude each other.
      {{"air", "--json=yes"}, {"--json takes no value"}},
      {{"bomb", "--exact=1"}, {"--exact takes no value"}},
      {{"air", "--json", "--csv"}, {"--json and --csv exclude each other"}},
      {{"air", "--sweep", "cv", "--cv", "2"}, {"--cv and --sweep cv exclude each other"}},
      // The distribution: the bombardment's alone, and not with what needs a series or
      // cannot hold one.
      {{"air", "--distribution"}, {"unknown flag \"--distribution\"", airFlags}},
      {{"bomb", "--distribution=yes"}, {"--distribution takes no value"}},
      {{"bomb", "--distribution", "--exact"},
       {"--exact needs a series", "--distribution plays none without --runs or --seed"}},
      {{"bomb", "--distribution", "--csv", "--seed", "1"},
       {"--csv with --distribution prints the distribution alone", "without --runs and --seed",
        "--json"}},
      {{"bomb", "--x"},
       {"unknown flag \"--x\"", "--exact, --distribution, --what-if, --card, --help"}},
      // A run shown: by a number of the series, an air counter or a bombardment bound.
      {{"air", "--show"}, {"--show: value missing", "whole numbers from 1 to 10000"}},
      {{"air", "--show", "0"}, {"--show: \"0\" is not allowed", "from 1 to 10000", "AX2, AX1"}},
      {{"air", "--show", "11", "--runs", "10"}, {"--show: \"11\"", "from 1 to 10,"}},
      {{"air", "--show", "XX2"}, {"--show: \"XX2\"", "(any case)"}},
      {{"air", "--show", "0", "--show", "5"}, {"--show: \"0\" is not allowed"}},
      {{"air", "--show", "5", "--show", "0"}, {"--show: \"0\" is not allowed"}},
      {{"bomb", "--show", "AX2"}, {"--show: \"AX2\"", "points:K (K from 0 to 9)"}},
      {{"bomb", "--show", "points:10"}, {"--show: \"points:10\"", "points:K (K from 0 to 9)"}},
      {{"bomb", "--show", "points:-1"}, {"--show: \"points:-1\""}},
      {{"bomb", "--show", "flak:1"}, {"--show: \"flak:1\"", "factories:K"}},
      {{"bomb", "--show", "total:3", "--repair-cost", "off"},
       {"\"total:3\" is not allowed without the factory repair cost",
        "factories:K (K from 0 to 6)"}},
      {{"air", "--show", "1", "--sweep", "cv"}, {"--show and --sweep exclude each other"}},
      {{"air", "--show", "1", "--csv"}, {"--csv with --show", "--json"}},
      {{"bomb", "--distribution", "--show", "1"},
       {"--show needs a series", "--distribution plays none without --runs or --seed"}},
      // The best split: the bombardment's alone, its aim in --show's words, a force to
      // split over a row with factories, and neither a run shown nor a comparison beside it.
      {{"air", "--best-split"}, {"unknown flag \"--best-split\"", airFlags}},
      {{"bomb", "--best-split", "foo:3"},
       {"--best-split: \"foo:3\" is not allowed", "mean (or no value)",
        "total:K (K from 0 to 50)"}},
      {{"bomb", "--best-split", "points:"},
       {"--best-split: \"points:\" is not allowed", "points:K (K from 0 to 10)"}},
      {{"bomb", "--best-split=points:-1"}, {"--best-split: \"points:-1\" is not allowed"}},
      {{"bomb", "--best-split", "total:12", "--repair-cost", "off"},
       {"--best-split: \"total:12\" is not allowed without the factory repair cost",
        "factories:K (K from 0 to 10)"}},
      {{"bomb", "--sf", "0,0,0,0,0,0,0,0,0,0", "--best-split"},
       {"--best-split: no force to split", "--sf with more than 0 SF on a row"}},
      {{"bomb", "--fac", "0,0,0,0,0,0,0,0,0,0", "--best-split", "mean"},
       {"--best-split: no row to split the force over", "--fac with at least 1 factory on a row"}},
      {{"bomb", "--best-split", "--sweep", "cv"}, {"unknown flag \"--sweep\"", "--best-split"}},
      {{"bomb", "--best-split", "--show", "1", "--seed", "2"},
       {"--best-split and --show exclude each other"}},
      {{"bomb", "--versus", "runs=5", "--best-split"},
       {"--best-split and --versus exclude each other"}},
      {{"bomb", "--best-split", "--exact"},
       {"--exact needs a series", "--best-split plays none without --runs or --seed"}},
      {{"bomb", "--best-split", "--csv", "--runs", "5"},
       {"--csv with --best-split prints the best splits alone"}},
      {{"bomb", "--best-split", "total:3", "x"}, {"unexpected argument \"x\"", "--best-split"}},
      // A value that would break the line is shown escaped.
      {{"air", "--hex", "sea\nland"}, {"--hex: \"sea\\x0aland\"", "sea, active, inactive"}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    // A refused line gives no request, nothing in output and the exit code for bad input, so a
    // caller can tell it from the help, which gives no request either.
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.exitCode, kExitBadInput);
    EXPECT_TRUE(parsed.output.empty());
    EXPECT_TRUE(parsed.error.starts_with("quellstone-sim")) << parsed.error;
    // The message comes without a line end of its own, so even one at the very end would fail
    // here.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    for (const std::string& mention : c.mentions) {
      // The whole message is printed on failure, because the missing piece alone does not tell
      // what was said instead.
      EXPECT_NE(parsed.error.find(mention), std::string::npos)
          << "\"" << parsed.error << "\" does not mention " << mention;
    }
  }
}

// Wherever a message quotes what was given, a value that would break the line,
// hide itself or turn the line around reads escaped, and the line stays plain.
TEST(CommandLine, AValueThatCouldHideOrTurnTheLineIsQuotedEscaped) {
  // Written as its three UTF-8 bytes, so that the character itself does not stand in this source
  // and turn the lines around it.
  const std::string override = "\xe2\x80\xae";  // U+202E, the right-to-left override
  const std::vector<BadCase> cases{
      {{"air", "--cv", override + "8-"}, {R"(--cv: "\u202e8-" is not allowed)"}},
      {{"air", "--cv=" + override}, {R"(--cv: "\u202e" is not allowed)"}},
      {{"air", "--hex", "a\xe2\x80\xa8z"}, {R"(--hex: "a\u2028z")"}},
      {{"air", "--night", "\xc2\x85"}, {R"(--night: "\u0085")"}},
      {{"air", "--bounce", "\xff\xfe"}, {R"(--bounce: "\xff\xfe")"}},
      {{"air", "--show",
        "\xe2\x80\x8f"
        "1"},
       {R"(--show: "\u200f1")"}},
      {{"air", "--sweep",
        "\xe2\x81\xa6"
        "cv"},
       {R"(--sweep: "\u2066cv")"}},
      {{"air", "--versus", "cv=" + override + "8"}, {R"(--versus: cv: "\u202e8")"}},
      {{"air", "--versus", "c" + override + "v=1"}, {R"(--versus: unknown setting "c\u202ev")"}},
      {{"air", "--versus", override}, {R"(--versus: unknown setting "\u202e")"}},
      {{"bomb", "--sf", "1," + override + "2,3"}, {R"(--sf: "1,\u202e2,3" has 3 values)"}},
      {{"bomb", "--fac",
        "1,1,1,1,1,1,1,1,1,\xef\xbb\xbf"
        "1"},
       {R"((value 10 is "\ufeff1"))"}},
      {{"bomb", "--show", "points:" + override + "1"}, {R"(--show: "points:\u202e1")"}},
      {{override + "air"}, {R"(unknown command "\u202eair")"}},
      {{"air", override}, {R"(unexpected argument "\u202e")"}},
      {{"air", "--" + override}, {R"(unknown flag "--\u202e")"}},
      {{"--" + override, "air"}, {R"(unknown flag "--\u202e" before the command)"}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    EXPECT_EQ(parsed.exitCode, kExitBadInput);
    // Each case here names one piece of text, so the first is all there is to look for.
    EXPECT_NE(parsed.error.find(c.mentions.front()), std::string::npos) << parsed.error;
    // Every other word of a message is plain ASCII: so must the value's be.
    for (const char byte : parsed.error) {
      // This holds whether char is signed or not: a byte from 0x80 up is either negative, and
      // fails the first half, or large, and fails the second. Control characters, the line end
      // among them, fail the first half too.
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << ::testing::PrintToString(parsed.error);
    }
  }
}

// A switch takes no value: whatever follows its "=", nothing included, it is
// refused in one line. Where it is the value of the flag before it, that
// flag's value is what is missing.
TEST(CommandLine, ASwitchRefusesAnyValue) {
  // Each text is the whole message after the program's name. The cases with "--exact=" and
  // "--exact=false" matter because an empty value or a "no" could be taken for the switch being
  // absent; both are refused like any other value.
  const std::vector<std::pair<Args, std::string>> cases{
      {{"air", "--exact=true"}, "air: --exact takes no value; allowed: --exact alone"},
      {{"air", "--exact="}, "air: --exact takes no value; allowed: --exact alone"},
      {{"air", "--exact=false"}, "air: --exact takes no value; allowed: --exact alone"},
      {{"air", "--exact={}"}, "air: --exact takes no value; allowed: --exact alone"},
      {{"air", "--json="}, "air: --json takes no value; allowed: --json alone"},
      {{"bomb", "--csv=true"}, "bomb: --csv takes no value; allowed: --csv alone"},
      {{"bomb", "--distribution="},
       "bomb: --distribution takes no value; allowed: --distribution alone"},
      {{"air", "--what-if=true", "--cv", "1"},
       "air: --what-if takes no value; allowed: --what-if alone"},
      // Found wherever it stands, before other bad input too.
      {{"air", "--cv", "1", "--seed", "3", "--exact="},
       "air: --exact takes no value; allowed: --exact alone"},
      {{"air", "--exact=", "--cv"}, "air: --exact takes no value; allowed: --exact alone"},
      {{"air", "--cv", "12", "--json=true"}, "air: --json takes no value; allowed: --json alone"},
      // The value of the flag before it.
      {{"air", "--cv", "--exact=true"},
       "air: --cv: value missing; allowed values: whole numbers from -9 to 8"},
      {{"air", "--hex", "--json="},
       "air: --hex: value missing; allowed values: sea, active, inactive"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ParsedCommandLine parsed = parseCommandLine(args);
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.exitCode, kExitBadInput);
    // Equal, not just contained: this pins the wording, and shows that a second mistake on the
    // line, such as "--cv 12" before "--json=true", adds nothing to the message.
    EXPECT_EQ(parsed.error, "quellstone-sim " + error);
  }
  // After "--" nothing is a flag.
  EXPECT_NE(parseCommandLine({"air", "--", "--exact=1"}).error.find("unexpected argument"),
            std::string::npos);
}

// A value missing is told in the same words whatever follows the flag: the end
// of the line, another flag, or an empty "=". Those words are the allowed values
// for the setup the flags before it made.
TEST(CommandLine, AMissingValueIsToldAlikeWhateverFollows) {
  // The flag without its value is the last argument of each line, which both loops below rely on:
  // they add followers after it, or an "=" to its end. The expected ranges follow the flags before
  // it: after "--runs 10" a run's number goes to 10 instead of 10000, and after "--repair-cost
  // off" the totals are no longer offered.
  const std::vector<std::pair<Args, std::string>> cases{
      {{"air", "--cv"}, "air: --cv: value missing; allowed values: whole numbers from -9 to 8"},
      {{"bomb", "--runs", "7", "--fac"},
       "bomb: --fac: value missing; allowed values: ten whole numbers from 0 to 5, separated by "
       "commas"},
      {{"air", "--show"},
       "air: --show: value missing; allowed values: whole numbers from 1 to 10000, or a counter: "
       "AX2, AX1, AA, AC, DX2, DX1, DA, DC (any case)"},
      {{"air", "--runs", "10", "--show"},
       "air: --show: value missing; allowed values: whole numbers from 1 to 10, or a counter: AX2, "
       "AX1, AA, AC, DX2, DX1, DA, DC (any case)"},
      {{"bomb", "--repair-cost", "off", "--show"},
       "bomb: --show: value missing; allowed values: whole numbers from 1 to 10000, or points:K (K "
       "from 0 to 9), or factories:K (K from 0 to 6)"},
      {{"air", "--sweep"}, "air: --sweep: value missing; allowed values: cv"},
      {{"bomb", "--versus"},
       "bomb: --versus: value missing; allowed values: settings in a link's words, name=value "
       "joined by &, such as sf=25,2,4,7,10,14,19,25,25,0&repair-cost=off"},
  };
  // Nothing at all, a switch, a flag with its value, and a flag that lacks a value too. With the
  // last, the message still has to be about the first flag left without one.
  const std::vector<Args> followers{{}, {"--json"}, {"--exact"}, {"--seed", "1"}, {"--runs"}};
  for (const auto& [args, error] : cases) {
    for (const Args& follower : followers) {
      // A fresh copy for each follower, so that the followers do not pile up on one line.
      Args line = args;
      line.insert(line.end(), follower.begin(), follower.end());
      SCOPED_TRACE(::testing::PrintToString(line));
      EXPECT_EQ(parseCommandLine(line).error, "quellstone-sim " + error);
    }
    Args given = args;
    // "--cv" becomes "--cv=". This is not the same as an empty argument after the flag, which
    // counts as a value that was given: --inactive with "" is told as not allowed, not as missing.
    given.back() += "=";
    SCOPED_TRACE(::testing::PrintToString(given));
    EXPECT_EQ(parseCommandLine(given).error, "quellstone-sim " + error);
  }
}

// The example of B's settings that the help and the messages of --versus give
// is one that the command's --versus takes: a setup of its own that differs.
TEST(CommandLine, TheVersusExampleIsTheCommandsOwn) {
  // Takes the text after "such as " up to the first semicolon, space or line end, or to the end of
  // the text if there is none of these. That works because an example of link settings holds none
  // of the three.
  const auto exampleIn = [](const std::string& text) {
    const std::size_t start = text.find("such as ");
    EXPECT_NE(start, std::string::npos) << text;
    // Without this return, adding the eight characters of "such as " to npos would wrap round to
    // 7, and a piece from the middle of the text would pass for the example.
    if (start == std::string::npos) return std::string();
    const std::string rest = text.substr(start + std::string("such as ").size());
    return rest.substr(0, rest.find_first_of("; \n"));
  };
  for (const CommandName& command : kCommandNames) {
    // A command that has no --versus among its answers has no example to check and is passed over.
    const std::vector<const AnswerFlag*> answers = answerFlags(command.command);
    if (std::none_of(answers.begin(), answers.end(),
                     [](const AnswerFlag* flag) { return flag->name == kVersusFlag; })) {
      continue;
    }
    const std::string name(command.name);
    SCOPED_TRACE(name);
    const std::string help = parseCommandLine({name, "--help"}).output;
    // Cut from the first mention of --versus, so that a "such as " earlier in the help is not
    // taken for this one.
    const std::string versusHelp = help.substr(help.find("--versus"));
    // The flag without a value and the flag with an empty one go through different messages, and
    // both have to give the example that the help gives.
    const std::string missing = parseCommandLine({name, "--versus"}).error;
    const std::string empty = parseCommandLine({name, "--versus", ""}).error;
    const std::string example = exampleIn(versusHelp);
    EXPECT_EQ(exampleIn(missing), example);
    EXPECT_EQ(exampleIn(empty), example);
    const ParsedCommandLine parsed = parseCommandLine({name, "--versus", example});
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
    ASSERT_TRUE(parsed.request->versus.has_value());
    // Both setups are turned back into commands and compared as text. An example that left every
    // setting as it was would be accepted by the parser, yet show a comparison of a setup with
    // itself.
    EXPECT_NE(commandLineText(requestOf(*parsed.request->versus)),
              commandLineText(requestOf(parsed.request->setup)));
  }
}

// Help and version are answers, not errors: their text is in output, error stays empty and the
// exit code is 0. The help is looked up by pieces, so its layout may change. "--cv 3 --help" shows
// that help is given after other flags too.
TEST(CommandLine, HelpAndVersionExitWithZero) {
  const std::vector<std::pair<Args, std::string>> cases{
      {{"--help"}, "Usage: quellstone-sim"},
      {{"-h"}, "Usage: quellstone-sim"},
      {{"air", "--help"}, "--inactive-nf"},
      {{"bomb", "--help"}, "--intercepted LIST"},
      {{"bomb", "--help"}, "exact standard deviation"},
      {{"bomb", "--help"}, "--distribution"},
      {{"bomb", "--help"}, "smallest k with P(<= k) >= q"},
      {{"bomb", "--help"}, "--best-split [FIGURE:K]"},
      {{"air", "--cv", "3", "--help"}, "--sweep cv"},
      {{"--version"}, "quellstone-sim "},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const ParsedCommandLine parsed = parseCommandLine(args);
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_NE(parsed.output.find(expected), std::string::npos) << parsed.output;
  }
  // The air help must not offer a flag that the air command refuses as unknown.
  EXPECT_EQ(parseCommandLine({"air", "--help"}).output.find("--distribution"), std::string::npos);
}

// Where several answers clash at once, the line tells the first rule that
// the answers' table checks, always the same one whatever the flags' order.
TEST(CommandLine, OfSeveralClashesTheSameOneIsTold) {
  // Each flag is kept together with its value as one entry, so the order of the entries can be
  // turned round without parting the two.
  struct Case {
    std::string command;
    std::vector<Args> flags;  // each with its value
    std::string error;        // after "quellstone-sim "
  };
  const std::string series = "without --runs or --seed; allowed: --exact with --runs or --seed";
  // Every line breaks more than one rule. The first has --json with --csv, --csv with --show, and
  // --show with --sweep; the clash of the two formats is the one told. A change in the order in
  // which the rules are checked changes which text is expected here.
  const std::vector<Case> cases{
      {"air",
       {{"--json"}, {"--csv"}, {"--show", "1"}, {"--sweep", "cv"}},
       "air: --json and --csv exclude each other; allowed: one of them"},
      {"air",
       {{"--cv", "2"}, {"--sweep", "cv"}, {"--show", "1"}},
       "air: --show and --sweep exclude each other; allowed: one of them (a run belongs to one "
       "series, and the sweep plays one per CV)"},
      {"air",
       {{"--what-if"}, {"--sweep", "cv"}, {"--cv", "2"}},
       "air: --cv and --sweep cv exclude each other; allowed: one of them (the sweep plays every "
       "CV from -9 to 8)"},
      {"air",
       {{"--versus", "cv=0"}, {"--sweep", "cv"}, {"--what-if"}},
       "air: --what-if and --sweep exclude each other; allowed: one of them (the list changes one "
       "setup, and the sweep plays one per CV)"},
      {"air",
       {{"--versus", "cv=0"}, {"--csv"}, {"--show", "1"}},
       "air: --csv with --show would hold two tables; allowed: --show for people or with --json"},
      {"bomb",
       {{"--distribution"}, {"--what-if"}, {"--versus", "runs=5"}},
       "bomb: --versus and --what-if exclude each other; allowed: one of them (--versus compares "
       "two series, side by side)"},
      {"air",
       {{"--by", "ax"}, {"--versus", "cv=0"}, {"--exact"}},
       "air: --by needs --what-if; allowed: --by with --what-if (--by orders the list of changes "
       "that --what-if prints)"},
      {"bomb",
       {{"--show", "1"}, {"--exact"}, {"--what-if"}, {"--distribution"}},
       "bomb: --exact needs a series, and --distribution plays none " + series},
      {"bomb",
       {{"--seed", "1"}, {"--csv"}, {"--what-if"}, {"--distribution"}},
       "bomb: --csv with --distribution prints the distribution alone; allowed: --csv without "
       "--runs and --seed, or --json for the series and the distribution together"},
  };
  for (const Case& c : cases) {
    // The same flags first to last and then last to first, with one expected text for both. The
    // command stays in front either way, since a flag before it is an error of its own.
    for (const bool reversed : {false, true}) {
      Args line{c.command};
      const auto add = [&](const Args& flag) { line.insert(line.end(), flag.begin(), flag.end()); };
      if (reversed) {
        // Only the entries are taken in reverse; within each, the flag still comes before its
        // value.
        std::for_each(c.flags.rbegin(), c.flags.rend(), add);
      } else {
        std::ranges::for_each(c.flags, add);
      }
      SCOPED_TRACE(::testing::PrintToString(line));
      EXPECT_EQ(parseCommandLine(line).error, "quellstone-sim " + c.error);
    }
  }
}

// A value for each answer that takes one, good for the defaults of its commands.
const std::vector<std::pair<std::string_view, std::string>> kAnswerValues{
    {kShowFlag, "1"}, {kSweepFlag, "cv"}, {kVersusFlag, "runs=5"}, {kBestSplitFlag, "total:12"}};

// The answer as it would be typed, its name and then a value if it takes one. One that takes a
// value but has no row in the table above comes back as its name alone, as --by does, because its
// value depends on the command; the caller has to add it.
Args answerArgs(const AnswerFlag& flag) {
  Args args{std::string(flag.name)};
  if (!flag.takesValue()) return args;
  for (const auto& [name, value] : kAnswerValues) {
    if (name == flag.name) args.push_back(value);
  }
  return args;
}

// The other flag of an exclusion as the command gives it, an answer's or a
// setting's (with the value it has anyway); none where the command has no such flag.
std::optional<Args> otherArgs(Command command, std::string_view name) {
  const std::vector<const AnswerFlag*> answers = answerFlags(command);
  // The flag is looked for among the answers first and then among the settings, because an
  // exclusion may name either: --sweep excludes --show, an answer, and --cv, a setting.
  const auto answer = std::ranges::find(answers, name, &AnswerFlag::name);
  if (answer != answers.end()) return answerArgs(**answer);
  const ValueFlag* setting = valueFlag(command, name);
  // An empty result tells the caller that this pair cannot be typed for this command, which is not
  // a failure.
  if (!setting) return std::nullopt;
  Setup defaults = defaultSetup(command);
  // The seed has no value of its own: any will do.
  if (name == kSeedFlag) defaults.seed = 1;
  // Giving a setting the value it already has shows that the refusal rests on the flag being
  // there, not on a changed setup.
  return Args{std::string(name), setting->show(defaults)};
}

// Each exclusion that an answer's row holds names an answer or a setting of
// some command, and where a command takes both, giving them together is
// refused for it.
TEST(CommandLine, EveryExclusionOfTheAnswersTableIsTold) {
  // Filled from all commands before any check, because an exclusion may name a flag that only
  // another command has. A name found nowhere, such as one misspelt in the table, fails below
  // instead of being passed over.
  std::vector<std::string_view> everyFlag;
  for (const CommandName& command : kCommandNames) {
    for (const AnswerFlag* flag : answerFlags(command.command)) everyFlag.push_back(flag->name);
    for (const ValueFlag& flag : valueFlags(command.command)) everyFlag.push_back(flag.name);
  }
  for (const CommandName& command : kCommandNames) {
    const std::vector<const AnswerFlag*> answers = answerFlags(command.command);
    for (const AnswerFlag* answer : answers) {
      for (const Exclusion& other : answer->excludes) {
        SCOPED_TRACE(std::string(command.name) + " " + std::string(answer->name) + " and " +
                     std::string(other.flag));
        EXPECT_NE(std::ranges::find(everyFlag, other.flag), everyFlag.end());
        const std::optional<Args> both = otherArgs(command.command, other.flag);
        // The name was already found under some command, so leaving out the pair here hides no
        // wrong name.
        if (!both) continue;
        Args line{std::string(command.name)};
        // The excluded flag is typed first and the answer second, yet the message below is
        // expected to name the answer first: its order comes from the table, not from the line.
        line.insert(line.end(), both->begin(), both->end());
        // The arguments can be moved out, since the vector belongs to this loop alone and is gone
        // after it.
        for (std::string& arg : answerArgs(*answer)) line.push_back(std::move(arg));
        const std::string error = parseCommandLine(line).error;
        EXPECT_NE(error.find(std::string(answer->name) + " and " + std::string(other.flag) +
                             " exclude each other"),
                  std::string::npos)
            << error;
        // The reason is part of the table's row and has to reach the user along with the two
        // names.
        EXPECT_NE(error.find(other.reason), std::string::npos) << error;
      }
    }
  }
}

// An answer that goes alone refuses every other answer of its command, those
// that its table does not name too: each told as excluding it, the one it
// needs given beside it.
TEST(CommandLine, AnAnswerThatGoesAloneRefusesEveryOther) {
  // Goes through the answers themselves instead of a list of pairs, so an answer added to the
  // table later is tried against each one that goes alone without a change here.
  for (const CommandName& command : kCommandNames) {
    const std::vector<const AnswerFlag*> answers = answerFlags(command.command);
    for (const AnswerFlag* alone : answers) {
      // An empty text means that the answer may stand beside others as far as this rule goes.
      if (alone->alone.empty()) continue;
      for (const AnswerFlag* other : answers) {
        if (other == alone) continue;
        Args line{std::string(command.name)};
        const auto add = [&](const AnswerFlag& flag) {
          for (std::string& arg : answerArgs(flag)) line.push_back(std::move(arg));
          // The order of the list takes a figure of the command's own.
          if (flag.name == kByFlag) {
            // Any figure that the command lists will do, and the first is taken. It is asked of
            // the command because the air and bombardment figures differ.
            line.push_back(listedFigures(defaultSetup(command.command)).front().name);
          }
        };
        add(*alone);
        // Without the answer it needs, the line would break a second rule: --by alone is refused
        // for lack of --what-if, and that could be told instead of the exclusion. The needed flag
        // has to be an answer of the same command, since the result of find is used directly.
        if (!other->needs.flag.empty()) {
          add(**std::ranges::find(answers, other->needs.flag, &AnswerFlag::name));
        }
        add(*other);
        SCOPED_TRACE(::testing::PrintToString(line));
        const std::string error = parseCommandLine(line).error;
        // Only the name of the answer that goes alone is looked for, with " and " after it. Where
        // a needed answer stands on the line as well, the message may name that one as the other
        // half, so the test does not insist on which it is.
        EXPECT_NE(error.find(std::string(alone->name) + " and "), std::string::npos) << error;
        EXPECT_NE(error.find(" exclude each other"), std::string::npos) << error;
      }
    }
  }
}

}  // namespace
}  // namespace quellstone::cli
