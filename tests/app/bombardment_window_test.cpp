// Drives the strategic bombardment window by its controls' names: its design
// and defaults, the row and run-count buttons with their guards, the intercepted
// boxes and options, a series, a second showing, closing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Quellstone_stratbomb.h"
#include "bombardment_distribution.h"
#include "bombardment_odds.h"
#include "figure_texts.h"
#include "plain_dice.h"
#include "replay.h"
#include "window_driver.h"

using quellstone::kTargetRows;
using windowtest::caption;
using windowtest::captions;
using windowtest::click;
using windowtest::clickAll;
using windowtest::hints;
using windowtest::isChecked;
using Names = std::vector<std::string>;

namespace {

// Clicks the window's controls by name and compares the captions, tooltips and copied text with
// literals or with results taken straight from the engine. The fixture opens Form2 with a fixed
// seed before a test and resets the global bombardmentState after it, so what a test sets up is
// state that the window and the test both read. resultPanels() fixes one order, three panels per
// row and then the totals, on which the caption and tooltip comparisons rest. In the state and in
// the engine's results the totals sit in slot 0 instead, so the tests reorder between the two.
// Setup clicks have to come before the series, because a series is played with the settings in
// force when Button1 is clicked.
constexpr std::uint32_t kSeed = 987654321;

std::string numbered(const char* prefix, int r) { return prefix + std::to_string(r); }

// Every panel that shows a mean, rows first, then the totals line.
Names resultPanels() {
  // Column c of row r lands at index 3 * (r - 1) + c, and the totals follow from index 3 *
  // kTargetRows. ResultTooltips computes that index, so a changed order has to be changed there
  // too.
  Names panels;
  for (int r = 1; r <= kTargetRows; ++r) {
    panels.push_back(numbered("BPdestrPanel", r));
    panels.push_back(numbered("FacDestrPanel", r));
    panels.push_back(numbered("DestrPanel", r));
  }
  // The first name ends in a lower-case "total", unlike the other two, so these names can't be
  // built from the prefixes in kResultColumns.
  panels.insert(panels.end(), {"BPdestrPaneltotal", "FacDestrPanelTotal", "DestrPanelTotal"});
  return panels;
}

// The prefix test is enough because the other two columns' names begin with "BP" and "Fac";
// "FacDestrPanel1" contains "Destr" but does not start with it.
bool isTotalColumn(const std::string& panel) { return panel.starts_with("Destr"); }

// What every result panel shows with no results: 0.0, or "-" in the total
// columns while the repair cost is left out.
Names clearedResults(bool repairCostIncluded) {
  // The texts come in the order of resultPanels(), so the list can be compared directly with
  // captions(Form2, resultPanels()).
  Names texts;
  for (const std::string& panel : resultPanels()) {
    texts.push_back(!repairCostIncluded && isTotalColumn(panel) ? "-" : "0.0");
  }
  return texts;
}

Names lineTexts(const quellstone::BombardmentLineTexts& line) {
  // Points, factories, total is also the order of a row's panels in resultPanels(); Series joins
  // these triples into its expected list.
  return {line.points, line.factories, line.total};
}

// The defaults as the window shows them, panel by panel.
std::vector<std::pair<std::string, std::string>> defaultCaptions() {
  std::vector<std::pair<std::string, std::string>> shown{{"RunPanel", "10000"}};
  for (int r = 1; r <= kTargetRows; ++r) {
    // Rows count from 1 and the array from 0, so row 1 takes element 0.
    const std::int32_t sf = quellstone::kDefaultStrategicFactors[static_cast<std::size_t>(r - 1)];
    shown.emplace_back(numbered("SFPanel", r), std::to_string(sf));
    shown.emplace_back(numbered("FacPanel", r), "1");
  }
  for (const std::string& panel : resultPanels()) shown.emplace_back(panel, "0.0");
  return shown;
}

// The radio items are numbered from 0: row 3 is SelRadioGroupItem2.
std::string rowSelector(int r) { return numbered("SelRadioGroupItem", r - 1); }
void selectRow(int r) { click(Form2, rowSelector(r)); }

// A result column's sums, its exact odds and its distribution, by the prefix
// of its panels' names.
struct ResultColumnOf {
  const char* prefix;
  // Pointers to members let one loop check all three columns. The sums hold the totals in slot 0
  // and row r in slot r.
  const quellstone::ResultColumn quellstone::BombardmentState::*sums;
  quellstone::FigureOdds quellstone::BombardmentLineOdds::*odds;
  // A member function, so it is called on a distribution object as
  // (distribution.*of.distribution)().
  quellstone::FigureDistribution (quellstone::RunDistribution::*distribution)() const;
  const char* key;  // in quellstone-sim's JSON
};

// The entries stand in the column order of resultPanels(), because ResultTooltips uses an entry's
// index to find its totals panel.
constexpr ResultColumnOf kResultColumns[] = {
    {"BPdestrPanel", &quellstone::BombardmentState::BPdestr,
     &quellstone::BombardmentLineOdds::points, &quellstone::RunDistribution::points, "BPdestr"},
    {"FacDestrPanel", &quellstone::BombardmentState::FacDestr,
     &quellstone::BombardmentLineOdds::factories, &quellstone::RunDistribution::factories,
     "FacDestr"},
    {"DestrPanel", &quellstone::BombardmentState::Destr, &quellstone::BombardmentLineOdds::total,
     &quellstone::RunDistribution::total, "Destr"},
};

// The default series from seed 4711, as quellstone-sim bomb --seed 4711 --exact reports it.
const std::string kCopiedDefaultSeries =
    "Quellstone Simulator: strategic bombardment\n"
    "Runs\t10000\n"
    "Seed\t4711\n"
    "Allow factory destruction\ton\n"
    "Include factory repair cost (4 pt.)\ton\n"
    "\n"
    "Row\tSF\tFac\tIntercepted\tPoints\t±95 %\texact\tFactories\t±95 %\texact\tTotal\t±95 "
    "%\texact\n"
    "1\t1\t1\tno\t0.404\t0.010\t0.4\t0.000\t0.000\t0.0\t0.404\t0.010\t0.4\n"
    "2\t2\t1\tno\t0.505\t0.010\t0.5\t0.000\t0.000\t0.0\t0.505\t0.010\t0.5\n"
    "3\t4\t1\tno\t0.596\t0.010\t0.6\t0.000\t0.000\t0.0\t0.596\t0.010\t0.6\n"
    "4\t7\t1\tno\t0.695\t0.009\t0.7\t0.101\t0.006\t0.1\t1.098\t0.027\t1.1\n"
    "5\t10\t1\tno\t0.804\t0.008\t0.8\t0.199\t0.008\t0.2\t1.600\t0.034\t1.6\n"
    "6\t14\t1\tno\t0.897\t0.006\t0.9\t0.303\t0.009\t0.3\t2.109\t0.038\t2.1\n"
    "7\t19\t1\tno\t1.000\t0.000\t1.0\t0.394\t0.010\t0.4\t2.578\t0.038\t2.6\n"
    "8\t25\t1\tno\t1.000\t0.000\t1.0\t0.492\t0.010\t0.5\t2.969\t0.039\t3.0\n"
    "9\t25\t1\tno\t1.000\t0.000\t1.0\t0.502\t0.010\t0.5\t3.010\t0.039\t3.0\n"
    "10\t0\t1\tno\t0.000\t0.000\t0.0\t0.000\t0.000\t0.0\t0.000\t0.000\t0.0\n"
    "Total\t\t\t\t6.901\t0.021\t6.9\t1.992\t0.021\t2.0\t14.867\t0.090\t14.9\n"
    "\n"
    "quellstone-sim bomb --runs 10000 --sf 1,2,4,7,10,14,19,25,25,0 --fac 1,1,1,1,1,1,1,1,1,1 "
    "--intercepted 0,0,0,0,0,0,0,0,0,0 --factory-destruction on --repair-cost on --seed 4711\n";

// Fewer runs, row 2 intercepted, row 3 with 23 factors and 3 factories, no
// factory destruction.
const Names kChangedSetup{"Button2", "InCheckBox2",   "SelRadioGroupItem2",
                          "Button9", "Button9",       "Button9",
                          "Button9", "Button5",       "Button7",
                          "Button7", "FacDesCheckBox"};

// The window is designed visible: creating it shows it and applies the defaults.
class BombardmentWindowTest : public windowtest::ApplicationFixture {
 protected:
  // Series and CopiedCommand count on the generator still standing at kSeed when their series
  // starts, so nothing between here and that click may draw a number.
  void SetUp() override {
    ApplicationFixture::SetUp();
    windowtest::openAfresh(Form2, bombardmentState, kSeed);
  }
  // The state is global and outlives a test; without the reset the next test would begin with this
  // one's rows and sums.
  void TearDown() override {
    ApplicationFixture::TearDown();
    bombardmentState = {};
  }

  // The panels, option boxes and intercepted boxes as the defaults leave them.
  static void expectDefaultsShown() {
    // The name of the panel goes into the message, since the loop would otherwise not tell which
    // caption differs.
    for (const auto& [panel, shown] : defaultCaptions()) {
      EXPECT_EQ(caption(Form2, panel), shown) << panel;
    }
    EXPECT_TRUE(Form2->FacDesCheckBox->Checked());
    EXPECT_TRUE(Form2->InclFacCheckBox->Checked());
    for (int r = 1; r <= kTargetRows; ++r) {
      EXPECT_FALSE(Form2->row(r).InCheckBox->Checked()) << r;
      // The box and the flag in the state are held apart, so both are checked; a box reset without
      // its flag would look right and still change the next series.
      EXPECT_EQ(bombardmentState.target(r).Intercepted, 0) << r;
    }
  }
};

// Gives a test with parameters the window fixture and its own case type. Series and ResultTooltips
// are two names for the same instantiation; gtest keeps their cases apart by the suite's name.
template <class Case>
class BombardmentWindowCases : public BombardmentWindowTest,
                               public ::testing::WithParamInterface<Case> {};

TEST_F(BombardmentWindowTest, Design) {
  EXPECT_TRUE(Form2->Visible());
  EXPECT_EQ(Form2->Caption(), "Quellstone Strategic Bombardment");
  EXPECT_EQ(windowtest::countOf<vcl::TLabel>(Form2), 12);
  // Five panels per row, for factors, factories and the three results, plus the run count and the
  // three totals: 54 with ten rows.
  EXPECT_EQ(windowtest::countOf<vcl::TPanel>(Form2), 5 * kTargetRows + 4);
  EXPECT_EQ(windowtest::countOf<vcl::TCheckBox>(Form2), 2 + kTargetRows);
  EXPECT_EQ(windowtest::countOf<vcl::TButton>(Form2), 9);
  // An empty list means that no control is reported as lying outside the form.
  EXPECT_EQ(windowtest::controlsOutside(Form2), Names{});
  EXPECT_EQ(caption(Form2, "Label1"), "Number of test-runs:");
  EXPECT_EQ(Form2->FacDesCheckBox->Caption(), "Allow factory destruction");
  EXPECT_EQ(Form2->InclFacCheckBox->Caption(), "Include factory repair cost (4 pt.)");
}

// Each row's controls and its radio button share one line, 24 pixels apart.
TEST_F(BombardmentWindowTest, RowsLineUp) {
  for (int r = 1; r <= kTargetRows; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    // Row 1 starts at 136 and row 10 at 136 + 24 * 9 = 352.
    const int top = 136 + 24 * (r - 1);
    const TargetRowControls& controls = Form2->row(r);
    // The casts give the braced list one element type; the controls are of different classes, and
    // a range-for over a braced list can't deduce a common base.
    for (const vcl::TControl* control : {static_cast<const vcl::TControl*>(controls.SFPanel),
                                         static_cast<const vcl::TControl*>(controls.InCheckBox),
                                         static_cast<const vcl::TControl*>(controls.FacPanel),
                                         static_cast<const vcl::TControl*>(controls.BPdestrPanel),
                                         static_cast<const vcl::TControl*>(controls.FacDestrPanel),
                                         static_cast<const vcl::TControl*>(controls.DestrPanel)}) {
      EXPECT_EQ(control->BoundsRect().top, top) << control->Name();
      EXPECT_EQ(control->BoundsRect().height, 17) << control->Name();
    }
    // The boxes of rows 4, 7 and 8 are 25 wide and the others 33, so a single width for all rows
    // would fail here.
    EXPECT_EQ(controls.InCheckBox->BoundsRect().width, r == 4 || r == 7 || r == 8 ? 25 : 33);
    EXPECT_EQ(controls.InCheckBox->Name(), numbered("InCheckBox", r));
    const vcl::TRadioButton& item = Form2->SelRadioGroup->Item(r - 1);
    // An item's bounds are relative to its group, so the group's top is added before comparing
    // with the row's line.
    EXPECT_EQ(Form2->SelRadioGroup->BoundsRect().top + item.BoundsRect().top, top);
  }
}

TEST_F(BombardmentWindowTest, TabOrder) {
  Names expected{"Button1", "Button2", "Button3", "FacDesCheckBox", "InclFacCheckBox"};
  for (int r = 1; r <= kTargetRows; ++r) expected.push_back(numbered("InCheckBox", r));
  // Button1 is listed a second time at the end, which checks that the focus wraps round after
  // Button9. The radio group counts as one stop, whatever its number of items.
  expected.insert(expected.end(), {"SelRadioGroup", "Button4", "Button5", "Button6", "Button7",
                                   "Button8", "Button9", "Button1"});
  EXPECT_EQ(windowtest::tabStops(Form2, static_cast<int>(expected.size())), expected);
}

TEST_F(BombardmentWindowTest, Defaults) {
  expectDefaultsShown();
  // An index of -1 means no row is selected; AdjustButtonsNeedASelectedRow starts from this.
  EXPECT_EQ(Form2->SelRadioGroup->ItemIndex(), -1);
}

TEST_F(BombardmentWindowTest, ShowingSeedsTheGeneratorFromTheClock) {
  EXPECT_TRUE(windowtest::showingSeedsTheGeneratorFromTheClock(Form2));
}

// A row's factors and factories move within 0..25 and 0..5; at a limit the
// button does nothing, not even a refresh.
struct AdjustCase {
  const char* name;
  int row;
  bool factories;  // else the strategic factors
  // The value put into the state before the click. A case with expected equal to start is one
  // where the button must refuse.
  int start;
  const char* button;
  int expected;
};

using AdjustButtons = BombardmentWindowCases<AdjustCase>;

TEST_P(AdjustButtons, MoveWithinTheRange) {
  const AdjustCase& c = GetParam();
  // Picks the field once, so the setup, the expectation and the comparison below can't look at
  // different ones.
  std::int32_t quellstone::BombardmentTarget::*field =
      c.factories ? &quellstone::BombardmentTarget::Fac : &quellstone::BombardmentTarget::SF;
  bombardmentState.target(c.row).*field = c.start;
  // The start value was written straight into the state, so the panels have to be brought up to
  // date first. In the case "factories < at 0" the click refreshes nothing, and the panel can read
  // 0 only because of this call.
  ShowBombardment();
  selectRow(c.row);
  // A copy of all rows with just the one field replaced: comparing it as a whole also shows that
  // no other row and no other field moved.
  auto untouched = bombardmentState.targets;
  untouched[static_cast<std::size_t>(c.row - 1)].*field = c.expected;
  // A marker for refreshes: a refresh writes the totals caption over it, so finding the marker
  // later means none took place.
  Form2->DestrPanelTotal->setCaption("untouched");

  click(Form2, c.button);
  EXPECT_TRUE(bombardmentState.targets == untouched);
  const std::string panel = numbered(c.factories ? "FacPanel" : "SFPanel", c.row);
  EXPECT_EQ(caption(Form2, panel), std::to_string(c.expected));
  // Refreshed exactly when the value changed. "<< from 3 stops at 0" moves from 3 to 0 and must
  // refresh, although the step was cut short; "<< at 0" stays at 0 and must leave the marker.
  EXPECT_EQ(caption(Form2, "DestrPanelTotal") != "untouched", c.expected != c.start);
}

INSTANTIATE_TEST_SUITE_P(
    BombardmentWindow, AdjustButtons,
    ::testing::Values(AdjustCase{"<< from 10", 5, false, 10, "Button4", 5},
                      AdjustCase{"<< from 3 stops at 0", 1, false, 3, "Button4", 0},
                      AdjustCase{"<< at 0", 10, false, 0, "Button4", 0},
                      AdjustCase{"< from 1", 2, false, 1, "Button5", 0},
                      AdjustCase{"< at 0", 10, false, 0, "Button5", 0},
                      AdjustCase{"> from 24", 3, false, 24, "Button8", 25},
                      AdjustCase{"> at 25", 8, false, 25, "Button8", 25},
                      AdjustCase{">> from 19", 7, false, 19, "Button9", 24},
                      AdjustCase{">> from 22 stops at 25", 4, false, 22, "Button9", 25},
                      AdjustCase{">> at 25", 9, false, 25, "Button9", 25},
                      AdjustCase{"factories < from 1", 6, true, 1, "Button6", 0},
                      AdjustCase{"factories < at 0", 6, true, 0, "Button6", 0},
                      AdjustCase{"factories > from 4", 1, true, 4, "Button7", 5},
                      AdjustCase{"factories > at 5", 10, true, 5, "Button7", 5}),
    [](const auto& testCase) {
      // gtest takes only letters, digits and underscores in a case's name and needs the names
      // within a suite to differ, so the arrows are turned into words first.
      std::string name = testCase.param.name;
      // The double arrows come first. If "<" were replaced before "<<", then "<< at 0" would
      // become "downdown at 0" instead of "down5 at 0".
      for (auto [from, to] :
           {std::pair{"<<", "down5"}, {">>", "up5"}, {"<", "down"}, {">", "up"}}) {
        // Searches from the start after each replacement; this ends because no replacement
        // contains an arrow.
        for (std::size_t at; (at = name.find(from)) != std::string::npos;) {
          name.replace(at, std::char_traits<char>::length(from), to);
        }
      }
      return windowtest::caseName(name.c_str());
    });

// Relies on a freshly opened window having no row selected, so the six buttons have no row to work
// on.
TEST_F(BombardmentWindowTest, AdjustButtonsNeedASelectedRow) {
  const auto targets = bombardmentState.targets;
  Form2->DestrPanelTotal->setCaption("untouched");
  for (const char* button : {"Button4", "Button5", "Button8", "Button9", "Button6", "Button7"}) {
    click(Form2, button);
    EXPECT_TRUE(bombardmentState.targets == targets) << button;
    EXPECT_EQ(caption(Form2, "DestrPanelTotal"), "untouched") << button;
  }
}

// A new run count clears the last series and shows it cleared, whichever the
// repair cost option; at the limits the buttons do nothing at all.
struct RunCountCase {
  const char* name;
  const char* button;
  // How often the button is clicked beforehand to reach its limit from 10000: four times down over
  // 1000, 100 and 10 to 1, three times up to 10000000. 0 marks a case that is not at a limit.
  int clicksToStart;
  bool repairCostIncluded;
  const char* expectedRuns;
};

using RunCountButtons = BombardmentWindowCases<RunCountCase>;

TEST_P(RunCountButtons, ClearTheSeriesOrStopAtTheirLimit) {
  const RunCountCase& c = GetParam();
  click(Form2, c.button, c.clicksToStart);
  const bool atLimit = c.clicksToStart > 0;
  if (atLimit) {
    // A sum planted in the state takes the place of a series here, so the case with 10000000 runs
    // does not have to play them. It would be lost if the refused click cleared the results.
    bombardmentState.BPdestr[3] = 7;  // a result to keep
  } else {
    // Away from the limit a real series is played at 10000 runs, so that there are results on
    // display for the click to clear.
    click(Form2, "Button1");
  }
  Form2->InclFacCheckBox->setChecked(c.repairCostIncluded);
  // Taken after the setup and just before the click under test, so that any difference comes from
  // that click.
  const quellstone::BombardmentState before = bombardmentState;
  const Names shownBefore = captions(Form2, resultPanels());

  click(Form2, c.button);
  EXPECT_EQ(caption(Form2, "RunPanel"), c.expectedRuns);
  if (atLimit) {
    EXPECT_EQ(bombardmentState.BPdestr, before.BPdestr);
    EXPECT_EQ(captions(Form2, resultPanels()), shownBefore);
  } else {
    // Reads "-" in the total columns when the repair cost is left out: the click must refresh with
    // the current option, not just write 0.0 everywhere.
    EXPECT_EQ(captions(Form2, resultPanels()), clearedResults(c.repairCostIncluded));
  }
  // A new run count may clear sums, but the rows' factors, factories and flags have to survive it,
  // at a limit or not.
  EXPECT_TRUE(bombardmentState.targets == before.targets);
}

INSTANTIATE_TEST_SUITE_P(
    BombardmentWindow, RunCountButtons,
    ::testing::Values(RunCountCase{"down", "Button2", 0, true, "1000"},
                      RunCountCase{"up, repair cost left out", "Button3", 0, false, "100000"},
                      RunCountCase{"down at 1", "Button2", 4, true, "1"},
                      RunCountCase{"up at 10000000", "Button3", 3, true, "10000000"}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

class InterceptedBox : public BombardmentWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(InterceptedBox, FlipsItsRowWithoutARefresh) {
  const int row = GetParam();
  Form2->DestrPanelTotal->setCaption("untouched");
  click(Form2, numbered("InCheckBox", row));
  // Goes through all the rows, so a box wired to another row's flag fails as well as one that sets
  // no flag.
  for (int r = 1; r <= kTargetRows; ++r) {
    EXPECT_EQ(bombardmentState.target(r).Intercepted, r == row ? 1 : 0) << r;
  }
  EXPECT_TRUE(isChecked(Form2, numbered("InCheckBox", row)));
  EXPECT_EQ(caption(Form2, "DestrPanelTotal"), "untouched");
  // The second click has to bring the flag back to 0; a handler that only ever set it would pass
  // the checks above.
  click(Form2, numbered("InCheckBox", row));
  EXPECT_EQ(bombardmentState.target(row).Intercepted, 0);
}

// The end of Range is exclusive, hence the + 1 to include the last row.
INSTANTIATE_TEST_SUITE_P(BombardmentWindow, InterceptedBox, ::testing::Range(1, kTargetRows + 1));

// Leaving out the repair cost shows at the next refresh, not before, and a
// refused adjustment is no refresh.
TEST_F(BombardmentWindowTest, RepairCostOptionShowsAtTheNextRefresh) {
  // One step down to 1000 runs; the series must come after it, since a new run count clears the
  // results.
  click(Form2, "Button2");
  click(Form2, "Button1");
  const Names afterSeries = captions(Form2, resultPanels());
  click(Form2, "InclFacCheckBox");
  EXPECT_EQ(captions(Form2, resultPanels()), afterSeries);
  selectRow(10);
  click(Form2, "Button5");  // row 10 has no factors to lose
  EXPECT_EQ(captions(Form2, resultPanels()), afterSeries);

  // Row 10 goes from 0 to 1 factor, so this click is accepted and refreshes. The sums stay as they
  // are: points and factories keep their texts and the total columns change to "-".
  click(Form2, "Button8");
  const Names shown = captions(Form2, resultPanels());
  const Names panels = resultPanels();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], isTotalColumn(panels[i]) ? "-" : afterSeries[i]) << panels[i];
  }
}

// The panels show the means of the engine's plain path from the same seed.
struct SeriesCase {
  const char* name;
  Names setup;
};

using Series = BombardmentWindowCases<SeriesCase>;

// Plays the same series twice, once through the engine's plain dice and once through the window.
// Equal texts mean that the window's way of playing draws and counts as the plain one does.
TEST_P(Series, ShowsThePlainPathsMeans) {
  clickAll(Form2, GetParam().setup);
  // Copied after the setup clicks and before Button1, so the reference has the window's rows and
  // run count but none of its sums.
  quellstone::BombardmentState reference = bombardmentState;
  quellstone::LcgRandom random(kSeed);
  // The dice draw from this generator, which starts at the fixture's seed just as the window's
  // does.
  quellstone::testing::PlainDice dice(random);
  quellstone::RunBombardment(reference, dice, Form2->FacDesCheckBox->Checked());
  const auto figures =
      quellstone::DeriveBombardmentFigures(reference, Form2->InclFacCheckBox->Checked());

  click(Form2, "Button1");
  Names expected;
  // Rows first and slot 0 last, to turn the engine's order into that of resultPanels().
  for (std::size_t slot = 1; slot <= kTargetRows; ++slot) {
    const Names line = lineTexts(figures[slot]);
    expected.insert(expected.end(), line.begin(), line.end());
  }
  const Names totals = lineTexts(figures[0]);
  expected.insert(expected.end(), totals.begin(), totals.end());
  EXPECT_EQ(captions(Form2, resultPanels()), expected);
  EXPECT_TRUE(Form2->Button1->Enabled());
  if (!Form2->FacDesCheckBox->Checked()) {
    for (int r = 1; r <= kTargetRows; ++r) {
      EXPECT_EQ(caption(Form2, numbered("FacDestrPanel", r)), "0.0");
    }
  }
  // With a single run the mean is the sum itself, a whole number, so any other decimal would show
  // a wrong divisor.
  if (reference.Runs == 1) {
    for (const std::string& shown : expected) {
      EXPECT_TRUE(shown.ends_with(".0") || shown == "-") << shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BombardmentWindow, Series,
    ::testing::Values(
        SeriesCase{"defaults", {}},
        SeriesCase{"one run", {"Button2", "Button2", "Button2", "Button2"}},
        SeriesCase{"no factory destruction", {"FacDesCheckBox"}},
        SeriesCase{"repair cost left out", {"InclFacCheckBox"}},
        SeriesCase{"intercepted rows 2, 5 and 8", {"InCheckBox2", "InCheckBox5", "InCheckBox8"}},
        SeriesCase{"more factories in row 9",
                   {"SelRadioGroupItem8", "Button7", "Button7", "Button7", "Button7"}}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

// However the user left the window, showing it again applies the defaults:
// every intercepted box unchecked and every flag 0. The selection stays.
TEST_F(BombardmentWindowTest, ShowingAgainRestoresTheDefaults) {
  clickAll(Form2,
           {"InCheckBox2", "InCheckBox5", "InCheckBox7", "FacDesCheckBox", "InclFacCheckBox"});
  // Row 3 goes from 4 to 9 factors and from 1 factory to 0, with 100000 runs and a played series,
  // so rows, run count and results all differ from the defaults.
  selectRow(3);
  clickAll(Form2, {"Button9", "Button6", "Button3", "Button1"});
  Form2->setVisible(false);
  Form2->setVisible(true);

  expectDefaultsShown();
  EXPECT_EQ(Form2->SelRadioGroup->ItemIndex(), 2);
  // If the box had been unchecked while its flag stayed at 1, this click would leave the two out
  // of step; a flag of 1 shows that they start together.
  click(Form2, "InCheckBox7");
  EXPECT_EQ(bombardmentState.target(7).Intercepted, 1);
}

// After a seeded series each result panel tells its sampled mean per run
// with the 95 % margin 1.96 s / sqrt(n), s the exact standard deviation of
// one run, beside the engine's exact mean; then where 8 of 10 runs fall, by
// the exact distribution of its row's die or, on the totals line, of the run.
using ResultTooltips = BombardmentWindowCases<SeriesCase>;

TEST_P(ResultTooltips, TellTheMeanItsMarginTheExactMeanAndTheSpread) {
  clickAll(Form2, GetParam().setup);
  click(Form2, "Button1");

  const std::int32_t runs = bombardmentState.Runs;
  const bool allowFactoryDestruction = Form2->FacDesCheckBox->Checked();
  // Worked out from the rows and the option that the series was played with, as nothing is clicked
  // after Button1.
  const auto exact =
      quellstone::exactBombardmentOdds(bombardmentState.targets, allowFactoryDestruction);
  for (int slot = 0; slot <= kTargetRows; ++slot) {
    for (std::size_t column = 0; column < std::size(kResultColumns); ++column) {
      const ResultColumnOf& of = kResultColumns[column];
      // The totals panels are looked up by index, 30 to 32 with ten rows, because their names
      // don't follow the prefix and number pattern.
      const std::string panel =
          slot == 0 ? resultPanels()[3 * kTargetRows + column] : numbered(of.prefix, slot);
      const quellstone::FigureOdds& odds = exact[static_cast<std::size_t>(slot)].*of.odds;
      // The totals line needs the distribution of a whole run over all rows; a row's panel needs
      // that of the row alone.
      const quellstone::RunDistribution distribution =
          slot == 0 ? quellstone::RunDistribution::ofRun(bombardmentState.targets,
                                                         allowFactoryDestruction)
                    : quellstone::RunDistribution::ofRow(bombardmentState.target(slot),
                                                         allowFactoryDestruction);
      const double mean =
          static_cast<double>((bombardmentState.*of.sums)[static_cast<std::size_t>(slot)]) / runs;
      char expected[80];
      // The variance is in hundredths and the mean in tenths, so they are divided by 100 and 10.
      // Row 1 by default scores a point with odds of 0.4, a variance of 0.24: 1.96 * sqrt(0.24 /
      // 10000) is about 0.0096, shown as 0.010.
      std::snprintf(expected, sizeof expected, "Sampled %.3f ± %.3f per run, exact %.1f", mean,
                    1.96 * std::sqrt(static_cast<double>(odds.varianceHundredths) / 100.0 / runs),
                    static_cast<double>(odds.meanTenths) / 10);
      EXPECT_EQ(
          windowtest::hint(Form2, panel),
          expected + (". " + quellstone::report::spreadNote((distribution.*of.distribution)())))
          << panel;
    }
  }
}

// With the defaults a run destroys 9 to 21 in 8 runs of 10; a row with 19
// factors and one factory destroys its point every time, a row without factors never.
TEST_F(BombardmentWindowTest, TooltipsTellWhereMostRunsFall) {
  click(Form2, "Button1");
  // These endings come from the exact distribution and not from the sample, so they hold for any
  // seed. Row 9 always loses its point and in half the runs a factory at 4 more, so its total is
  // either 1 or 5.
  const struct {
    const char* panel;
    const char* spread;
  } cases[] = {
      {"DestrPanelTotal", ". In 8 of 10 runs between 9 and 21"},
      {"BPdestrPaneltotal", ". In 8 of 10 runs between 6 and 8"},
      {"FacDestrPanelTotal", ". In 8 of 10 runs between 1 and 3"},
      {"BPdestrPanel7", ". In every run exactly 1"},
      {"DestrPanel10", ". In every run exactly 0"},
      {"DestrPanel9", ". In 8 of 10 runs between 1 and 5"},
  };
  for (const auto& c : cases) {
    // Compares the ending alone, since the text before it holds the sampled mean.
    EXPECT_TRUE(windowtest::hint(Form2, c.panel).ends_with(c.spread))
        << c.panel << ": " << windowtest::hint(Form2, c.panel);
  }
}

INSTANTIATE_TEST_SUITE_P(BombardmentWindow, ResultTooltips,
                         ::testing::Values(SeriesCase{"defaults", {}},
                                           SeriesCase{"changed", kChangedSetup}),
                         [](const auto& testCase) {
                           return windowtest::caseName(testCase.param.name);
                         });

TEST_F(BombardmentWindowTest, NoTooltipsBeforeTheFirstSeries) {
  EXPECT_EQ(hints(Form2, resultPanels()), Names(resultPanels().size(), ""));
  EXPECT_FALSE(Form2->CopyResultsAction->Enabled());
}

// The tooltips describe the series on display while its rows change; a new
// run count clears them with the results; a total column showing "-" says why.
TEST_F(BombardmentWindowTest, TooltipsAfterASeries) {
  click(Form2, "Button1");
  const Names afterSeries = hints(Form2, resultPanels());
  // Without this check the later comparisons could pass on empty tooltips; ASSERT stops the test
  // at the first one.
  for (const std::string& tip : afterSeries) ASSERT_NE(tip, "");
  selectRow(3);
  // Row 3 goes from 4 to 5 factors, which refreshes the panels; the tooltips must still tell the
  // odds of the rows as they were played.
  click(Form2, "Button8");
  click(Form2, "InCheckBox5");
  EXPECT_EQ(hints(Form2, resultPanels()), afterSeries);

  click(Form2, "InclFacCheckBox");
  // The option alone changes nothing on display, so another accepted adjustment, from 5 to 6,
  // brings the refresh that shows it.
  click(Form2, "Button8");
  EXPECT_EQ(caption(Form2, "DestrPanelTotal"), "-");
  const Names panels = resultPanels();
  const Names shown = hints(Form2, panels);
  for (std::size_t i = 0; i < afterSeries.size(); ++i) {
    EXPECT_EQ(shown[i], isTotalColumn(panels[i])
                            ? "No total: the factory repair cost is not included"
                            : afterSeries[i])
        << panels[i];
  }

  click(Form2, "Button3");
  EXPECT_EQ(hints(Form2, resultPanels()), Names(resultPanels().size(), ""));
  EXPECT_FALSE(Form2->CopyResultsAction->Enabled());
}

TEST_F(BombardmentWindowTest, CopyTheDefaultSeries) {
  // Replaces the fixture's seed directly before the series, because the expected text was made
  // from 4711 and names it twice.
  vcl::RandomGenerator().setSeed(4711);
  click(Form2, "Button1");
  EXPECT_EQ(windowtest::copyResults(Form2), kCopiedDefaultSeries);
}

// The command in the copy plays the series on display again, with the same
// sums, even when the rows have changed since.
struct ReplayCase {
  const char* name;
  Names setup;
  // Clicked after the series and before copying; the command must not pick up these changes.
  Names afterwards;
};

using CopiedCommand = BombardmentWindowCases<ReplayCase>;

TEST_P(CopiedCommand, PlaysTheSeriesAgain) {
  const ReplayCase& c = GetParam();
  clickAll(Form2, c.setup);
  click(Form2, "Button1");
  clickAll(Form2, c.afterwards);
  // Taken after the later clicks: the rows in it may have changed, but its sums are still those of
  // the series, and only the sums are compared.
  const quellstone::BombardmentState shown = bombardmentState;

  const std::string copied = windowtest::copyResults(Form2);
  EXPECT_NE(copied.find("\nSeed\t" + std::to_string(kSeed) + "\n"), std::string::npos);
  EXPECT_TRUE(windowtest::shellReadsAsWords(windowtest::copiedCommand(copied))) << copied;
  std::string error;
  const nlohmann::json replayed = windowtest::replayAsJson(copied, error);
  // A null result means the replay failed; the test stops here, since the lookups below need an
  // object.
  ASSERT_FALSE(replayed.is_null()) << error;
  const bool totals = Form2->InclFacCheckBox->Checked();
  for (int slot = 0; slot <= kTargetRows; ++slot) {
    // Slot 0 is the JSON's "total" and row r is element r - 1 of its "rows".
    const nlohmann::json& line =
        slot == 0 ? replayed["total"] : replayed["rows"][static_cast<std::size_t>(slot - 1)];
    for (const ResultColumnOf& of : kResultColumns) {
      const nlohmann::json& sum = line[of.key];
      // With the repair cost left out the replay reports null for the totals, although the state
      // still holds a sum, so that column is checked for null instead.
      if (!totals && of.sums == &quellstone::BombardmentState::Destr) {
        EXPECT_TRUE(sum.is_null());
        continue;
      }
      EXPECT_EQ(sum.get<std::int32_t>(), (shown.*of.sums)[static_cast<std::size_t>(slot)])
          << of.key << " " << slot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BombardmentWindow, CopiedCommand,
    ::testing::Values(
        ReplayCase{"defaults", {}, {}},
        ReplayCase{"changed rows, no factory destruction", kChangedSetup, {}},
        ReplayCase{"rows changed afterwards",
                   {"InCheckBox7"},
                   {"SelRadioGroupItem0", "Button9", "Button7", "InCheckBox1", "FacDesCheckBox"}},
        ReplayCase{"repair cost left out", {"InclFacCheckBox"}, {"SelRadioGroupItem0", "Button9"}}),
    [](const auto& testCase) { return windowtest::caseName(testCase.param.name); });

// "Copy results" before any series, or after the results were cleared,
// leaves the clipboard alone.
TEST_F(BombardmentWindowTest, NothingToCopyWithoutASeries) {
  vcl::Clipboard()->setAsText("untouched");
  EXPECT_EQ(windowtest::copyResults(Form2), "untouched");
  click(Form2, "Button1");
  // A new run count clears the results, so the second attempt covers copying after a series has
  // been cleared.
  click(Form2, "Button2");
  EXPECT_EQ(windowtest::copyResults(Form2), "untouched");
  EXPECT_EQ(Form2->CopyResultsAction->Caption(), "Copy results");
}

TEST_F(BombardmentWindowTest, ClosingEndsTheProgram) {
  // Checked before closing as well, so that the 1 below is known to come from Close().
  EXPECT_EQ(halts(), 0);
  Form2->Close();
  EXPECT_EQ(halts(), 1);
}

}  // namespace
