// Drives the air combat window by its controls' names: its design and
// defaults, every handler and its limits, a series, a second showing, closing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Quellstone_test.h"
#include "air_combat_odds.h"
#include "plain_dice.h"
#include "replay.h"
#include "window_driver.h"

using windowtest::caption;
using windowtest::captions;
using windowtest::click;
using windowtest::clickAll;
using windowtest::hints;
using windowtest::isChecked;
using Names = std::vector<std::string>;

namespace {

// SetUp seeds the generator with this, and the series and replay tests use it again for what they
// expect, so changing it here changes both sides together.
constexpr std::uint32_t kSeed = 20240601;

// Before the first showing all six are unchecked; showing the window checks BounceCheckBox and
// ActBomberCheckBox.
const Names kFlagBoxes{"BounceCheckBox", "CheckBox1", "ActBomberCheckBox",
                       "CheckBox3",      "CheckBox4", "CheckBox5"};

// The tally and checksum panels, active side first.
const Names kTallyPanels{"AX2Panel", "AX1Panel", "AAPanel", "ACPanel",     "DX2Panel",
                         "DX1Panel", "DAPanel",  "DCPanel", "ACheckPanel", "DCheckPanel"};

// Written out by hand rather than derived from kAirCombatDefaults, so that a wrong caption and a
// wrong default each make a test fail.
const std::array<std::pair<const char*, const char*>, 9> kSettingDefaults{{
    {"CombatValuePanel", "-1"},
    {"BouncePanel", "on"},
    {"NightPanel", "off"},
    {"HexPanel", "inactive side"},
    {"ActBomberPanel", "bomber"},
    {"InactBomberPanel", "fighter"},
    {"ActNFPanel", "normal"},
    {"InactNFPanel", "normal"},
    {"RunsPanel", "10000"},
}};

// Clicks counted from the defaults: the active side becomes a fighter, night goes on, the inactive
// side becomes a nightfighter, and the hex moves from the inactive side over the active side to
// the sea area.
const Names kNightOverTheSea{"ActBomberCheckBox", "CheckBox1", "CheckBox5", "Button2", "Button2"};

// Every control that can follow a series, with whether it clears the series
// on display: only the run count buttons do.
struct MayClear {
  const char* control;
  bool clears;
};
// A control added to the window needs a row here, or its effect on a displayed series goes
// untested.
constexpr MayClear kControlsThatMayClear[] = {
    {"Button1", false},        {"Button3", false},
    {"Button2", false},        {"Button6", false},
    {"BounceCheckBox", false}, {"CheckBox1", false},
    {"CheckBox3", false},      {"ActBomberCheckBox", false},
    {"CheckBox4", false},      {"CheckBox5", false},
    {"Button4", true},         {"Button5", true},
};

// Formats expected counts with the engine's own function, so tests that use it check the numbers;
// the literals such as "0 - 0 %" elsewhere pin the wording.
std::string tally(std::int32_t count, std::int32_t runs) {
  return quellstone::TallyText(count, runs);
}

// The default series from seed 4711, as quellstone-sim air --seed 4711 --exact reports it.
const std::string kCopiedDefaultSeries =
    "Quellstone Simulator: air combat\n"
    "Runs\t10000\n"
    "Seed\t4711\n"
    "Combat value (active - inactive)\t-1\n"
    "Bounce combat allowed\ton\n"
    "Night mission\toff\n"
    "Target hex controlled by\tinactive\n"
    "Aircraft - active side\tbomber\n"
    "Aircraft - inactive side\tfighter\n"
    "Active nightfighter\toff\n"
    "Inactive nightfighter\toff\n"
    "\n"
    "Result\tActive side\t%\t±95 %\texact %\tInactive side\t%\t±95 %\texact %\n"
    "Destroyed - pilot killed\t1636\t16.36\t0.73\t16.65\t308\t3.08\t0.34\t3.26\n"
    "Destroyed - pilot survives\t1670\t16.70\t0.73\t16.30\t1814\t18.14\t0.76\t18.24\n"
    "Aborted\t2762\t27.62\t0.88\t28.37\t3168\t31.68\t0.91\t31.33\n"
    "Cleared through\t3932\t39.32\t0.96\t38.68\t4710\t47.10\t0.98\t47.17\n"
    "Checksum\t10000\t100.00\t\t\t10000\t100.00\t\t\n"
    "\n"
    "quellstone-sim air --cv -1 --runs 10000 --bounce on --night off --hex inactive --active "
    "bomber --inactive fighter --active-nf off --inactive-nf off --seed 4711\n";

// Every test starts from the program's start: state zero, window created,
// then shown as the start window shows it, with the generator seeded.
class AirCombatWindowTest : public windowtest::ApplicationFixture {
 protected:
  void SetUp() override {
    ApplicationFixture::SetUp();
    // Runs after the base fixture's own set-up. Tests that need the window unshown or another seed
    // undo this step themselves.
    windowtest::openAfresh(Form1, airCombatState, kSeed);
  }
  void TearDown() override {
    ApplicationFixture::TearDown();
    // The state is global and outlives the test, so it is reset to keep settings and tallies from
    // leaking into the next one.
    airCombatState = {};
  }
};

// Hands a table row to a test through GetParam while keeping the same SetUp and TearDown. Each
// table has its own struct, and so its own fixture type.
template <class Case>
class AirCombatWindowCases : public AirCombatWindowTest,
                             public ::testing::WithParamInterface<Case> {};

TEST_F(AirCombatWindowTest, DesignBeforeTheWindowIsShown) {
  // SetUp has already shown a window, which applies the defaults. That window is thrown away and a
  // new one is created but not shown, so the checks below see the bare design.
  vcl::Application->DestroyForms();
  airCombatState = {};
  vcl::Application->CreateForm(Form1);
  EXPECT_FALSE(Form1->Visible());
  EXPECT_EQ(Form1->Caption(), "Quellstone - Air combat simulator");
  EXPECT_FALSE(Form1->RunButton->Enabled());
  for (const std::string& box : kFlagBoxes) EXPECT_FALSE(isChecked(Form1, box)) << box;
  EXPECT_EQ(windowtest::countOf<vcl::TLabel>(Form1), 18);
  EXPECT_EQ(windowtest::countOf<vcl::TPanel>(Form1), 20);
  EXPECT_EQ(windowtest::countOf<vcl::TButton>(Form1), 7);
  EXPECT_EQ(windowtest::countOf<vcl::TCheckBox>(Form1), 6);
  EXPECT_EQ(windowtest::controlsOutside(Form1), Names{});
  EXPECT_EQ(caption(Form1, "Label5"), "Active side's aircraft::");
  EXPECT_EQ(caption(Form1, "Label1"), "Number of test-runs");
  EXPECT_FALSE(Form1->CopyResultsAction->Enabled());
  EXPECT_EQ(Form1->CopyResultsAction->Caption(), "Copy results");
}

TEST_F(AirCombatWindowTest, TabOrder) {
  // Seven buttons and six check boxes make 13 stops; RunButton stands at both ends, so the 14
  // entries also prove that the order wraps round.
  const Names expected{"RunButton", "CheckBox1", "BounceCheckBox",    "Button1",   "Button3",
                       "Button4",   "Button5",   "ActBomberCheckBox", "CheckBox3", "CheckBox4",
                       "CheckBox5", "Button2",   "Button6",           "RunButton"};
  // Round the window and back to the first.
  EXPECT_EQ(windowtest::tabStops(Form1, static_cast<int>(expected.size())), expected);
}

TEST_F(AirCombatWindowTest, Defaults) {
  for (const auto& [panel, text] : kSettingDefaults) EXPECT_EQ(caption(Form1, panel), text);
  for (const std::string& panel : kTallyPanels) EXPECT_EQ(caption(Form1, panel), "0 - 0 %");
  EXPECT_TRUE(Form1->RunButton->Enabled());
  for (const std::string& box : kFlagBoxes) {
    // These two flags are on by default; the other four boxes must be clear.
    const bool expected = box == "BounceCheckBox" || box == "ActBomberCheckBox";
    EXPECT_EQ(isChecked(Form1, box), expected) << box;
  }
  EXPECT_FALSE(Form1->PercPanel->Visible());
  EXPECT_EQ(Form1->PercPanel->Caption(), "");
  // The captions could be right while the state behind them is not, so the settings are compared
  // as well.
  EXPECT_EQ(airCombatState.settings, quellstone::kAirCombatDefaults);
}

TEST_F(AirCombatWindowTest, ShowingSeedsTheGeneratorFromTheClock) {
  EXPECT_TRUE(windowtest::showingSeedsTheGeneratorFromTheClock(Form1));
}

// The setup clicks come first, then the control is clicked the given number of times, and last the
// named panel must show the expected text.
struct SettingCase {
  const char* name;
  Names setup;
  const char* control;
  int clicks;
  const char* panel;
  const char* expected;
};

using SettingControls = AirCombatWindowCases<SettingCase>;

TEST_P(SettingControls, ShowTheirSetting) {
  const SettingCase& c = GetParam();
  clickAll(Form1, c.setup);
  click(Form1, c.control, c.clicks);
  EXPECT_EQ(caption(Form1, c.panel), c.expected);
}

// From the default, the first click gives the active side and the second the sea area, which lets
// the next case step back up from there.
const Names kToSeaArea{"Button2", "Button2"};

// Cases that stop at a limit click further than the range allows. From -1, 12 clicks down would
// reach -13 but must stop at -9, and 12 up would reach 11 but must stop at 8. The run count moves
// by factors of ten from 10000, so 4 clicks reach 1 and 3 reach 10000000; the cases use 6 and 5.
INSTANTIATE_TEST_SUITE_P(
    AirCombatWindow, SettingControls,
    ::testing::Values(
        SettingCase{"combat value down", {}, "Button1", 1, "CombatValuePanel", "-2"},
        SettingCase{"combat value stops at -9", {}, "Button1", 12, "CombatValuePanel", "-9"},
        SettingCase{"combat value up", {}, "Button3", 1, "CombatValuePanel", "0"},
        SettingCase{"combat value stops at +8", {}, "Button3", 12, "CombatValuePanel", "8"},
        SettingCase{"hex down", {}, "Button2", 1, "HexPanel", "active side"},
        SettingCase{"hex stops at sea area", {}, "Button2", 4, "HexPanel", "sea area"},
        SettingCase{"hex up from sea area", kToSeaArea, "Button6", 1, "HexPanel", "active side"},
        SettingCase{"hex stops at inactive side", {}, "Button6", 3, "HexPanel", "inactive side"},
        SettingCase{"runs down", {}, "Button4", 1, "RunsPanel", "1000"},
        SettingCase{"runs stop at 1", {}, "Button4", 6, "RunsPanel", "1"},
        SettingCase{"runs up", {}, "Button5", 1, "RunsPanel", "100000"},
        SettingCase{"runs stop at 10000000", {}, "Button5", 5, "RunsPanel", "10000000"},
        SettingCase{"bounce off", {}, "BounceCheckBox", 1, "BouncePanel", "off"},
        SettingCase{"bounce on again", {}, "BounceCheckBox", 2, "BouncePanel", "on"},
        SettingCase{"night mission", {}, "CheckBox1", 1, "NightPanel", "on"},
        SettingCase{"active fighter", {}, "ActBomberCheckBox", 1, "ActBomberPanel", "fighter"},
        SettingCase{"inactive bomber", {}, "CheckBox3", 1, "InactBomberPanel", "bomber"},
        SettingCase{"active nightfighter", {}, "CheckBox4", 1, "ActNFPanel", "nightfighter"},
        SettingCase{"inactive nightfighter", {}, "CheckBox5", 1, "InactNFPanel", "nightfighter"}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

// At a limit the combat value is clamped and shown again; the hex control and
// the run count do nothing at all, not even a refresh. None touches the tallies.
struct LimitCase {
  const char* name;
  const char* control;
  // Counted from the defaults and exact, so that the one further click in the test is the first
  // that meets the limit.
  int clicksToLimit;
  bool refreshes;
};

using Limits = AirCombatWindowCases<LimitCase>;

TEST_P(Limits, LeaveTheStateAlone) {
  const LimitCase& c = GetParam();
  click(Form1, c.control, c.clicksToLimit);
  // Each side gets one non-zero count, so that clearing would show, and its four counts add up to
  // 1.
  airCombatState.tallies = {
      .AX2 = 1, .AX1 = 0, .AA = 0, .AC = 0, .DX2 = 0, .DX1 = 0, .DA = 1, .DC = 0};
  const quellstone::AirCombatState before = airCombatState;
  // A marker that no refresh would write: if it is still there after the click, the panel was not
  // redrawn.
  Form1->AX2Panel->setCaption("untouched");

  click(Form1, c.control);
  EXPECT_EQ(airCombatState.settings, before.settings);
  EXPECT_EQ(airCombatState.tallies, before.tallies);
  // True when the marker was overwritten, which must happen for the combat value and for no other
  // control here.
  EXPECT_EQ(caption(Form1, "AX2Panel") != "untouched", c.refreshes);
}

INSTANTIATE_TEST_SUITE_P(
    AirCombatWindow, Limits,
    ::testing::Values(LimitCase{"combat value at -9", "Button1", 8, true},
                      LimitCase{"combat value at +8", "Button3", 9, true},
                      LimitCase{"hex control at sea area", "Button2", 2, false},
                      LimitCase{"hex control at inactive side", "Button6", 0, false},
                      LimitCase{"run count at 1", "Button4", 4, false},
                      LimitCase{"run count at 10000000", "Button5", 3, false}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

// Only the run count buttons clear the last series and its tooltips; every
// other control leaves them on display, and the copy command with them.
using AfterASeries = AirCombatWindowCases<MayClear>;

TEST_P(AfterASeries, OnlyTheRunCountClearsTheSeries) {
  const MayClear& c = GetParam();
  // Besides being quick, 100 lies inside the range: the next click gives 10 or 1000. At a limit
  // the run count buttons do nothing, and the series would stay.
  click(Form1, "Button4", 2);  // 100 runs
  click(Form1, "RunButton");
  const Names shownAfterSeries = captions(Form1, kTallyPanels);
  const Names hintsAfterSeries = hints(Form1, kTallyPanels);
  // Guards for the comparisons below: with empty tallies or tooltips, a cleared series and a kept
  // one would look alike.
  ASSERT_NE(airCombatState.tallies, quellstone::AirCombatTallies{});
  for (const std::string& tip : hintsAfterSeries) ASSERT_NE(tip, "");

  click(Form1, c.control);
  if (c.clears) {
    EXPECT_EQ(airCombatState.tallies, quellstone::AirCombatTallies{});
    // The captions go back to the text they had before any series.
    EXPECT_EQ(captions(Form1, kTallyPanels), Names(kTallyPanels.size(), "0 - 0 %"));
    EXPECT_EQ(hints(Form1, kTallyPanels), Names(kTallyPanels.size(), ""));
  } else {
    EXPECT_EQ(captions(Form1, kTallyPanels), shownAfterSeries);
    EXPECT_EQ(hints(Form1, kTallyPanels), hintsAfterSeries);
  }
  // Copying is possible exactly as long as a series is on display.
  EXPECT_EQ(Form1->CopyResultsAction->Enabled(), !c.clears);
}

// Control names consist of letters and digits and occur once each in the table, so they serve as
// test names without caseName.
INSTANTIATE_TEST_SUITE_P(AirCombatWindow, AfterASeries, ::testing::ValuesIn(kControlsThatMayClear),
                         [](const auto& testCase) { return std::string(testCase.param.control); });

// The panels show what the engine's plain path gives from the same seed.
struct SeriesCase {
  const char* name;
  Names setup;
};

using Series = AirCombatWindowCases<SeriesCase>;

// Plays the same series twice, once directly through the engine and once through the window, and
// compares the captions. Both start from kSeed, so a setup click that drew a random number would
// shift the window's series and fail the test.
TEST_P(Series, ShowsThePlainPathsTallies) {
  clickAll(Form1, GetParam().setup);
  quellstone::AirCombatState reference;
  // Taken over after the setup clicks, so the reference plays what the window is set to.
  reference.settings = airCombatState.settings;
  quellstone::LcgRandom random(kSeed);
  quellstone::testing::PlainDice dice(random);
  quellstone::RunTestSeries(reference, dice);

  click(Form1, "RunButton");
  const quellstone::AirCombatTallies& t = reference.tallies;
  const std::int32_t runs = reference.settings.runs;
  // In the order of kTallyPanels. The last two are the checksum panels, where each side's counts
  // must add up to all the runs.
  const Names expected{tally(t.AX2, runs), tally(t.AX1, runs), tally(t.AA, runs), tally(t.AC, runs),
                       tally(t.DX2, runs), tally(t.DX1, runs), tally(t.DA, runs), tally(t.DC, runs),
                       tally(runs, runs),  tally(runs, runs)};
  EXPECT_EQ(captions(Form1, kTallyPanels), expected);
  // A literal check on the wording, since the list above goes through TallyText.
  EXPECT_EQ(caption(Form1, "ACheckPanel"), std::to_string(runs) + " - 100 %");
  EXPECT_TRUE(Form1->RunButton->Enabled());
}

// Four clicks on Button4 bring 10000 runs down to 1. Nine on Button3 lift the combat value from -1
// to 8, and the single Button2 in that case moves the hex to the active side.
INSTANTIATE_TEST_SUITE_P(
    AirCombatWindow, Series,
    ::testing::Values(SeriesCase{"defaults", {}},
                      SeriesCase{"one run", {"Button4", "Button4", "Button4", "Button4"}},
                      SeriesCase{"two fighters at night over the sea", kNightOverTheSea},
                      SeriesCase{
                          "bomber against a fighter, +8, no bounce",
                          {"BounceCheckBox", "Button3", "Button3", "Button3", "Button3", "Button3",
                           "Button3", "Button3", "Button3", "Button3", "Button2"}},
                      SeriesCase{"both bombers", {"CheckBox3"}}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

TEST_F(AirCombatWindowTest, BothBombersClearThroughWithoutDice) {
  click(Form1, "CheckBox3");
  click(Form1, "RunButton");
  // All 10000 runs land in the cleared-through panels, ACPanel and DCPanel, and the last two
  // entries are the checksums.
  const Names expected{"0 - 0 %", "0 - 0 %", "0 - 0 %",       "10000 - 100 %", "0 - 0 %",
                       "0 - 0 %", "0 - 0 %", "10000 - 100 %", "10000 - 100 %", "10000 - 100 %"};
  EXPECT_EQ(captions(Form1, kTallyPanels), expected);
  // An unchanged seed shows that the series drew no random numbers.
  EXPECT_EQ(vcl::RandomGenerator().seed(), kSeed);
}

// However the user left the window, showing it again applies the defaults
// with every box agreeing with its flag.
TEST_F(AirCombatWindowTest, ShowingAgainRestoresTheDefaults) {
  // One click on each box moves all six flags away from their defaults.
  clickAll(Form1, kFlagBoxes);
  // Moves the combat value to 0, the hex to the active side and the runs to 1000, then plays a
  // series so that there are tallies to clear.
  clickAll(Form1, {"Button3", "Button2", "Button4", "RunButton"});
  // The form is hidden and shown, not created anew, so the defaults must come from the showing
  // itself.
  Form1->setVisible(false);
  Form1->setVisible(true);

  for (const auto& [panel, text] : kSettingDefaults) EXPECT_EQ(caption(Form1, panel), text);
  for (const std::string& panel : kTallyPanels) EXPECT_EQ(caption(Form1, panel), "0 - 0 %");
  EXPECT_EQ(airCombatState.settings, quellstone::kAirCombatDefaults);
  EXPECT_TRUE(isChecked(Form1, "BounceCheckBox"));
  EXPECT_TRUE(isChecked(Form1, "ActBomberCheckBox"));
  for (const char* box : {"CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5"}) {
    EXPECT_FALSE(isChecked(Form1, box)) << box;
  }
  // A box and flag that had drifted apart could still look right at rest; a single click must turn
  // night on.
  click(Form1, "CheckBox1");
  EXPECT_EQ(caption(Form1, "NightPanel"), "on");
}

// After a seeded series each tally panel tells its sampled share with the
// 95 % margin 1.96 sqrt(p (1 - p) / n) beside the engine's exact chance.
struct TooltipCase {
  const char* name;
  Names setup;
};

using ResultTooltips = AirCombatWindowCases<TooltipCase>;

TEST_P(ResultTooltips, TellTheShareItsMarginAndTheExactChance) {
  clickAll(Form1, GetParam().setup);
  click(Form1, "RunButton");

  const quellstone::AirCombatSettings& settings = airCombatState.settings;
  const auto exact = quellstone::exactAirCombatOdds(settings);
  for (std::size_t i = 0; i < quellstone::kTallyNames.size(); ++i) {
    const auto index = static_cast<quellstone::TallyIndex>(i);
    // Panels are named after their tallies: AX2 is shown by AX2Panel.
    const std::string panel = std::string(quellstone::kTallyNames[i]) + "Panel";
    const std::int32_t count = quellstone::tally(airCombatState.tallies, index);
    const double share = static_cast<double>(count) / settings.runs;
    // For 1636 hits in 10000 runs the share is 0.1636 and the margin 1.96 * sqrt(0.1636 * 0.8364 /
    // 10000), about 0.0073, shown as 0.73 %. A share of 0 or 1 gives a margin of 0.
    const double margin = 1.96 * std::sqrt(share * (1 - share) / settings.runs);
    char expected[80];
    std::snprintf(expected, sizeof expected, "Sampled %.2f %% ± %.2f %%, exact %.2f %%",
                  100 * share, 100 * margin, 100 * exact.probability(index));
    EXPECT_EQ(windowtest::hint(Form1, panel), expected) << panel;
  }
}

INSTANTIATE_TEST_SUITE_P(AirCombatWindow, ResultTooltips,
                         ::testing::Values(TooltipCase{"defaults", {}},
                                           TooltipCase{"night over the sea", kNightOverTheSea}),
                         [](const auto& testCase) {
                           // Case names contain spaces and punctuation, which gtest does not
                           // accept in test names, so they pass through caseName.
                           return windowtest::caseName(testCase.param.name);
                         });

TEST_F(AirCombatWindowTest, ChecksumTooltips) {
  // One step down from 10000, which is where the 1000 in the expected text comes from.
  click(Form1, "Button4");
  click(Form1, "RunButton");
  const std::string expected = "The four counts of the column add up to the 1000 runs";
  EXPECT_EQ(windowtest::hint(Form1, "ACheckPanel"), expected);
  EXPECT_EQ(windowtest::hint(Form1, "DCheckPanel"), expected);
}

TEST_F(AirCombatWindowTest, NoTooltipsBeforeTheFirstSeries) {
  EXPECT_EQ(hints(Form1, kTallyPanels), Names(kTallyPanels.size(), ""));
  EXPECT_FALSE(Form1->CopyResultsAction->Enabled());
}

TEST_F(AirCombatWindowTest, CopyTheDefaultSeries) {
  // Replaces the seed from SetUp just before the series, because the expected copy has fixed
  // counts and names 4711 both in its Seed line and in its command.
  vcl::RandomGenerator().setSeed(4711);
  click(Form1, "RunButton");
  // The whole text is compared, tabs and line ends included. Each side's counts add up to the
  // checksum: 1636 + 1670 + 2762 + 3932 = 10000.
  EXPECT_EQ(windowtest::copyResults(Form1), kCopiedDefaultSeries);
}

// The command in the copy plays the series on display again, with the same
// counts, even when the settings have changed since.
struct ReplayCase {
  const char* name;
  Names setup;
  // Clicked between the series and the copy. Button4 and Button5 must stay out of this list, as
  // they clear the series and leave nothing to copy.
  Names afterwards;
};

using CopiedCommand = AirCombatWindowCases<ReplayCase>;

TEST_P(CopiedCommand, PlaysTheSeriesAgain) {
  const ReplayCase& c = GetParam();
  clickAll(Form1, c.setup);
  click(Form1, "RunButton");
  // Saved before the later clicks, so the replay is measured against the series as it was played.
  const quellstone::AirCombatTallies shown = airCombatState.tallies;
  clickAll(Form1, c.afterwards);

  const std::string copied = windowtest::copyResults(Form1);
  // The line breaks on both sides make the whole line match, not just the beginning of a longer
  // number.
  EXPECT_NE(copied.find("\nSeed\t" + std::to_string(kSeed) + "\n"), std::string::npos);
  EXPECT_TRUE(windowtest::shellReadsAsWords(windowtest::copiedCommand(copied))) << copied;
  std::string error;
  const nlohmann::json replayed = windowtest::replayAsJson(copied, error);
  // Stops here with the replay's error message; the lookups below need a real JSON object.
  ASSERT_FALSE(replayed.is_null()) << error;
  for (std::size_t i = 0; i < quellstone::kTallyNames.size(); ++i) {
    const std::string name(quellstone::kTallyNames[i]);
    // The tally names double as the keys in the replay's JSON output.
    EXPECT_EQ(replayed["tallies"][name].get<std::int32_t>(),
              quellstone::tally(shown, static_cast<quellstone::TallyIndex>(i)))
        << name;
  }
}

// Eight clicks on Button1 take the combat value from -1 to -9, and two on Button4 give 100 runs.
// In the last case the second CheckBox3 click turns the inactive side back into a fighter, while
// the copied command must still describe two bombers.
INSTANTIATE_TEST_SUITE_P(
    AirCombatWindow, CopiedCommand,
    ::testing::Values(ReplayCase{"defaults", {}, {}},
                      ReplayCase{"two fighters at night over the sea, 100 runs",
                                 {"ActBomberCheckBox", "CheckBox1", "CheckBox5", "Button2",
                                  "Button2", "Button4", "Button4"},
                                 {}},
                      ReplayCase{"combat value -9, settings changed afterwards",
                                 {"Button1", "Button1", "Button1", "Button1", "Button1", "Button1",
                                  "Button1", "Button1", "CheckBox4"},
                                 {"Button3", "BounceCheckBox", "Button6"}},
                      ReplayCase{"both bombers", {"CheckBox3"}, {"CheckBox3"}}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

// "Copy results" before any series, or after the tallies were cleared,
// leaves the clipboard alone.
TEST_F(AirCombatWindowTest, NothingToCopyWithoutASeries) {
  // A known text on the clipboard tells a copy that did nothing from one that wrote an empty
  // result.
  vcl::Clipboard()->setAsText("untouched");
  EXPECT_EQ(windowtest::copyResults(Form1), "untouched");
  click(Form1, "RunButton");
  // Going from 10000 to 100000 runs clears the series just played, so the second attempt has
  // nothing to copy either.
  click(Form1, "Button5");
  EXPECT_EQ(windowtest::copyResults(Form1), "untouched");
}

TEST_F(AirCombatWindowTest, ClosingEndsTheProgram) {
  // Checked before closing as well, so that the one halt counted afterwards must come from Close.
  EXPECT_EQ(halts(), 0);
  Form1->Close();
  EXPECT_EQ(halts(), 1);
}

}  // namespace
