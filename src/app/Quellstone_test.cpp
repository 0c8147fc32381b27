/*
 * Builds the air combat window from constexpr tables and keeps it in step with the settings and
 * tallies in airCombatState. The constructor fills the control members, and each showing then
 * applies the defaults through InitAirCombat. Handlers change one setting and call ShowAirCombat,
 * which rewrites the captions, tooltips and copy action from the shared state. A run also stores
 * its result in shownSeries, which feeds the tooltips and the copied text, so it has to be set or
 * cleared together with the tallies.
 */
#include "Quellstone_test.h"

#include "form_layout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "air_series.h"
#include "copy_results.h"
#include "figure_texts.h"

// ShowAirCombat and InitAirCombat reach the controls through this pointer, which starts as null.
// Neither may run before it is set and the setup steps have filled the control members.
TForm1* Form1 = nullptr;
quellstone::AirCombatState airCombatState;

namespace {

using quellstone::AirCombatSettings;
using quellstone::AirCombatTallies;
using quellstone::TallyIndex;
using vcl::FontStyle;

// The series whose tallies are on display, with the seed it started from and
// its exact odds; none before the first series and after the tallies are cleared.
std::optional<quellstone::report::AirSeriesResult> shownSeries;

// The window's design: every control at its place, from the top down.

constexpr LabelLayout kLabels[] = {
    {"Label14", 88, 16, "Quellstone Air Combat simulator - one vs. one", FontStyle::Bold},
    {"Label15", 256, 40, "Quellstone Simulator 1.0", FontStyle::Italic},
    {"Label10", 72, 64,
     "Note: only one aircraft fighting for active side and one aircraft fighting for inactive "
     "side."},
    {"Label2", 88, 104, "Combat Value: active - inactive"},
    {"Label4", 88, 136, "Bounce Combat allowed:"},
    {"Label7", 88, 168, "Night Mission:"},
    {"Label19", 88, 200, "Target hex controlled by:"},
    {"Label17", 88, 232, "Aircraft - Active side:"},
    {"Label18", 88, 264, "Aircraft - Inactive side:"},
    {"Label1", 88, 304, "Number of test-runs"},
    {"Label3", 88, 384, "Result:", FontStyle::Bold},
    {"Label5", 232, 400, "Active side's aircraft::"},
    {"Label6", 352, 400, "Inactive side's aircraft:"},
    {"Label9", 88, 424, "Destroyed - pilot killed:"},
    {"Label8", 88, 456, "Destroyed - pilot survives"},
    {"Label11", 88, 488, "Aborted"},
    {"Label12", 88, 520, "Cleared through"},
    {"Label13", 88, 560, "Checksum"},
};

// Each row names the TForm1 member that createPanels fills. A panel that ShowAirCombat writes
// needs a row here, or its member stays null. In the result rows the active side's column spans
// 232 to 232 + 97 = 329, which leaves 23 pixels before the inactive side's column at 352.
constexpr PanelLayout<TForm1> kPanels[] = {
    {&TForm1::CombatValuePanel, "CombatValuePanel", 256, 96, 65, 25},
    {&TForm1::BouncePanel, "BouncePanel", 256, 128, 65, 25},
    {&TForm1::NightPanel, "NightPanel", 256, 160, 65, 25},
    {&TForm1::HexPanel, "HexPanel", 256, 192, 65, 25},
    {&TForm1::ActBomberPanel, "ActBomberPanel", 256, 224, 65, 25},
    {&TForm1::ActNFPanel, "ActNFPanel", 360, 224, 65, 25},
    {&TForm1::InactBomberPanel, "InactBomberPanel", 256, 256, 65, 25},
    {&TForm1::InactNFPanel, "InactNFPanel", 360, 256, 65, 25},
    {&TForm1::RunsPanel, "RunsPanel", 256, 296, 65, 25},
    {&TForm1::PercPanel, "PercPanel", 336, 344, 65, 17},
    {&TForm1::AX2Panel, "AX2Panel", 232, 424, 97, 25},
    {&TForm1::DX2Panel, "DX2Panel", 352, 424, 97, 25},
    {&TForm1::AX1Panel, "AX1Panel", 232, 456, 97, 25},
    {&TForm1::DX1Panel, "DX1Panel", 352, 456, 97, 25},
    {&TForm1::AAPanel, "AAPanel", 232, 488, 97, 25},
    {&TForm1::DAPanel, "DAPanel", 352, 488, 97, 25},
    {&TForm1::ACPanel, "ACPanel", 232, 520, 97, 25},
    {&TForm1::DCPanel, "DCPanel", 352, 520, 97, 25},
    {&TForm1::ACheckPanel, "ACheckPanel", 232, 560, 97, 25},
    {&TForm1::DCheckPanel, "DCheckPanel", 352, 560, 97, 25},
};

// The arrow pairs share an edge: "<" starts at 328 and is 17 wide, so it ends at 345, one pixel
// past the start of ">" at 344.
constexpr ButtonLayout<TForm1> kButtons[] = {
    {&TForm1::Button1, "Button1", 328, 96, 17, 25, "<", &TForm1::Button1Click,
     "Lower the combat value"},
    {&TForm1::Button3, "Button3", 344, 96, 17, 25, ">", &TForm1::Button3Click,
     "Raise the combat value"},
    {&TForm1::Button2, "Button2", 328, 192, 17, 25, "<", &TForm1::Button2Click,
     "Target hex controlled by: previous choice"},
    {&TForm1::Button6, "Button6", 344, 192, 17, 25, ">", &TForm1::Button6Click,
     "Target hex controlled by: next choice"},
    {&TForm1::Button4, "Button4", 328, 296, 17, 25, "<", &TForm1::Button4Click,
     "Fewer test runs, by a factor of ten"},
    {&TForm1::Button5, "Button5", 344, 296, 17, 25, ">", &TForm1::Button5Click,
     "More test runs, by a factor of ten"},
    {&TForm1::RunButton, "RunButton", 248, 336, 81, 33, "Run test", &TForm1::RunButtonClick,
     "Run test"},
};

// Each yes/no setting has a box without a caption; its handler flips the flag.
struct CheckBoxLayout {
  // A pointer to a member, not to a control, because the table is a compile-time constant and no
  // window exists yet; setupCheckBoxes stores the new box through it.
  vcl::TCheckBox* TForm1::*box;
  const char* name;
  int left;
  int top;
  void (TForm1::*onClick)();
  const char* accessibleName;  // the row's label, which the box lacks
};

constexpr int kCheckBoxWidth = 25;
constexpr int kCheckBoxHeight = 17;

// The numbers in the names do not follow the layout: CheckBox4 belongs to the active side's
// nightfighter flag, CheckBox3 to the inactive side's bomber flag. InitAirCombat also walks this
// table to uncheck the boxes, so a box added here is reset with the others, but its flag needs its
// own line there.
constexpr CheckBoxLayout kCheckBoxes[] = {
    {&TForm1::BounceCheckBox, "BounceCheckBox", 328, 136, &TForm1::BounceCheckBoxClick,
     "Bounce combat allowed"},
    {&TForm1::CheckBox1, "CheckBox1", 328, 168, &TForm1::CheckBox1Click, "Night mission"},
    {&TForm1::ActBomberCheckBox, "ActBomberCheckBox", 328, 232, &TForm1::ActBomberCheckBoxClick,
     "Active side's aircraft is a bomber"},
    {&TForm1::CheckBox4, "CheckBox4", 432, 232, &TForm1::CheckBox4Click,
     "Active side's aircraft is a nightfighter"},
    {&TForm1::CheckBox3, "CheckBox3", 328, 264, &TForm1::CheckBox3Click,
     "Inactive side's aircraft is a bomber"},
    {&TForm1::CheckBox5, "CheckBox5", 432, 264, &TForm1::CheckBox5Click,
     "Inactive side's aircraft is a nightfighter"},
};

// What ShowAirCombat writes where.

struct FlagPanel {
  vcl::TPanel* TForm1::*panel;
  std::int32_t AirCombatSettings::*flag;
  const char* whenOff;
  const char* whenOn;
};

// Pairs each panel with the flag it tells of, so a new yes/no setting gets its caption from one
// more row. The flag is read through the member pointer at every ShowAirCombat.
constexpr FlagPanel kFlagPanels[] = {
    {&TForm1::BouncePanel, &AirCombatSettings::bounceAllowed, "off", "on"},
    {&TForm1::NightPanel, &AirCombatSettings::nightMission, "off", "on"},
    {&TForm1::ActBomberPanel, &AirCombatSettings::activeBomber, "fighter", "bomber"},
    {&TForm1::InactBomberPanel, &AirCombatSettings::inactiveBomber, "fighter", "bomber"},
    {&TForm1::ActNFPanel, &AirCombatSettings::activeNightfighter, "normal", "nightfighter"},
    {&TForm1::InactNFPanel, &AirCombatSettings::inactiveNightfighter, "normal", "nightfighter"},
};

// Both ShowAirCombat and showResultNotes go through these pairs, so a panel's caption and its
// tooltip come from the same counter.
struct TallyPanel {
  vcl::TPanel* TForm1::*panel;
  TallyIndex counter;
};

constexpr TallyPanel kTallyPanels[] = {
    {&TForm1::AX2Panel, quellstone::kAX2}, {&TForm1::DX2Panel, quellstone::kDX2},
    {&TForm1::AX1Panel, quellstone::kAX1}, {&TForm1::DX1Panel, quellstone::kDX1},
    {&TForm1::AAPanel, quellstone::kAA},   {&TForm1::DAPanel, quellstone::kDA},
    {&TForm1::ACPanel, quellstone::kAC},   {&TForm1::DCPanel, quellstone::kDC},
};

// Any value other than the two side constants reads as sea area, so a further kind of hex control
// would need its own case here.
const char* hexControlText(std::int32_t hexControl) {
  switch (hexControl) {
    case quellstone::kActiveSideHex: return "active side";
    case quellstone::kInactiveSideHex: return "inactive side";
    default: return "sea area";
  }
}

// Works only on flags that hold 0 or 1: 1 - 0 = 1 and 1 - 1 = 0, whereas 2 would turn into -1.
// ShowAirCombat takes exactly 1 as on.
void flipAndShow(std::int32_t& flag) {
  flag = 1 - flag;
  ShowAirCombat();
}

// Drops the tallies and the stored series together; with only one of them gone, the captions would
// disagree with the tooltips and the copied text. It does not redraw, so callers follow it with
// ShowAirCombat.
void clearResults() {
  quellstone::ResetTallies(airCombatState);
  shownSeries.reset();
}

// The panels' tooltips, which screen readers also read as their descriptions,
// tell of the series on display: whatever changed since, they describe it.
void showResultNotes() {
  // With no series the note stays empty and is still set, which removes the text of an earlier
  // series.
  for (const TallyPanel& t : kTallyPanels) {
    std::string note;
    if (shownSeries) {
      // Counter, run count and odds are all taken from shownSeries, not from airCombatState, whose
      // settings may have changed since the run. The exact odds are dereferenced here, so a stored
      // series must carry them.
      note = quellstone::report::shareNote(quellstone::report::shareTexts(
          quellstone::tally(shownSeries->tallies, t.counter), shownSeries->settings().runs,
          shownSeries->exact->probability(t.counter), quellstone::report::Telling::note));
    }
    (Form1->*t.panel)->setHint(note);
  }
  const std::string checksum =
      shownSeries ? quellstone::report::checksumNote(shownSeries->settings().runs) : std::string();
  Form1->ACheckPanel->setHint(checksum);
  Form1->DCheckPanel->setHint(checksum);
}

}  // namespace

// The controls have to exist before setupTabOrder, which passes the button and check box pointers
// by value; run earlier, it would hand over nulls.
TForm1::TForm1() : TForm("Form1") {
  setupWindow();
  setupLabels();
  setupPanels();
  setupButtons();
  setupCheckBoxes();
  setupTabOrder();
  setupCopy();
  setupEvents();
}

void TForm1::setupWindow() {
  setCaption("Quellstone - Air combat simulator");
  setBounds(147, 24, 553, 634);
}

void TForm1::setupLabels() { createLabels(this, kLabels); }

void TForm1::setupPanels() {
  createPanels<TForm1>(this, kPanels);
  PercPanel->setVisible(false);
}

void TForm1::setupButtons() {
  createButtons<TForm1>(this, kButtons);
  // Enabled once the defaults are in place.
  RunButton->setEnabled(false);
}

void TForm1::setupCheckBoxes() {
  for (const CheckBoxLayout& c : kCheckBoxes) {
    auto* box = new vcl::TCheckBox(this, c.name, c.left, c.top, kCheckBoxWidth, kCheckBoxHeight);
    // Copies the member pointer out of the table row and applies it to this window at each click.
    box->OnClick = [this, onClick = c.onClick] { (this->*onClick)(); };
    box->setAccessibleName(c.accessibleName);
    this->*c.box = box;
  }
}

void TForm1::setupTabOrder() {
  setTabOrder({RunButton, CheckBox1, BounceCheckBox, Button1, Button3, Button4, Button5,
               ActBomberCheckBox, CheckBox3, CheckBox4, CheckBox5, Button2, Button6});
}

void TForm1::setupCopy() {
  // The text is built when the copy is made, so it follows the latest series without the action
  // being registered again.
  CopyResultsAction = addCopyResults(this, [] {
    return shownSeries ? quellstone::report::airCopyText(*shownSeries) : std::string();
  });
}

void TForm1::setupEvents() {
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
}

// Clamping keeps the value at kMinCombatValue when it is already there, and only the redraw
// happens. The tallies stay on display, as they do for every setting but the run count.
void TForm1::Button1Click() {
  std::int32_t& combatValue = airCombatState.settings.combatValue;
  combatValue = std::max(combatValue - 1, quellstone::kMinCombatValue);
  ShowAirCombat();
}

void TForm1::Button3Click() {
  std::int32_t& combatValue = airCombatState.settings.combatValue;
  combatValue = std::min(combatValue + 1, quellstone::kMaxCombatValue);
  ShowAirCombat();
}

// The choices run from kSeaArea up to kInactiveSideHex without wrapping round; at either end the
// click does nothing.
void TForm1::Button2Click() {
  std::int32_t& hexControl = airCombatState.settings.hexControl;
  if (hexControl > quellstone::kSeaArea) {
    --hexControl;
    ShowAirCombat();
  }
}

void TForm1::Button6Click() {
  std::int32_t& hexControl = airCombatState.settings.hexControl;
  if (hexControl < quellstone::kInactiveSideHex) {
    ++hexControl;
    ShowAirCombat();
  }
}

// A new run count clears the tallies, so that the figures on display always
// belong to the count on display.
void TForm1::Button4Click() {
  std::int32_t& runs = airCombatState.settings.runs;
  // 10 becomes 1, and 1 is the floor, because integer division would turn it into 0. At the floor
  // the count does not change, so the tallies are kept.
  if (runs >= 10) {
    runs /= 10;
    clearResults();
    ShowAirCombat();
  }
}

void TForm1::Button5Click() {
  std::int32_t& runs = airCombatState.settings.runs;
  // The limit is tested before the multiplication, so the count stays within kMaxRuns only if it
  // reaches that limit exactly by factors of ten. A new default or limit has to keep to this.
  if (runs < quellstone::kMaxRuns) {
    runs *= 10;
    clearResults();
    ShowAirCombat();
  }
}

void TForm1::BounceCheckBoxClick() { flipAndShow(airCombatState.settings.bounceAllowed); }
void TForm1::CheckBox1Click() { flipAndShow(airCombatState.settings.nightMission); }
void TForm1::ActBomberCheckBoxClick() { flipAndShow(airCombatState.settings.activeBomber); }
void TForm1::CheckBox3Click() { flipAndShow(airCombatState.settings.inactiveBomber); }
void TForm1::CheckBox4Click() { flipAndShow(airCombatState.settings.activeNightfighter); }
void TForm1::CheckBox5Click() { flipAndShow(airCombatState.settings.inactiveNightfighter); }

// The seed is taken right before the series, so that its copy can play it again.
void TForm1::RunButtonClick() {
  const std::uint32_t seed = vcl::RandomGenerator().seed();
  quellstone::RunTestSeries(airCombatState, vcl::RandomGenerator());
  const AirCombatSettings& settings = airCombatState.settings;
  // Comes after the series, whose tallies it takes, and before ShowAirCombat, which reads
  // shownSeries for the tooltips and the copy action.
  shownSeries = quellstone::report::airResultOf(settings, seed, airCombatState.tallies, true);
  ShowAirCombat();
}

// Showing the window again therefore starts from the defaults and discards the settings and
// results of the earlier showing.
void TForm1::FormShow() { InitAirCombat(); }
void TForm1::FormCreate() {}
void TForm1::FormClose() { vcl::Halt(); }

// Captions combine the current tallies with the current run count, while the tooltips use the run
// count stored with the series. The two agree because whatever changes the run count also clears
// the results.
void ShowAirCombat() {
  const AirCombatSettings& settings = airCombatState.settings;
  const AirCombatTallies& tallies = airCombatState.tallies;
  Form1->CombatValuePanel->setCaption(std::to_string(settings.combatValue));
  Form1->HexPanel->setCaption(hexControlText(settings.hexControl));
  Form1->RunsPanel->setCaption(std::to_string(settings.runs));
  for (const FlagPanel& f : kFlagPanels) {
    (Form1->*f.panel)->setCaption(settings.*f.flag == 1 ? f.whenOn : f.whenOff);
  }
  for (const TallyPanel& t : kTallyPanels) {
    (Form1->*t.panel)
        ->setCaption(quellstone::TallyText(quellstone::tally(tallies, t.counter), settings.runs));
  }
  // The checksums are sums over a side, not single counters, so they have no row in kTallyPanels
  // and are written here.
  Form1->ACheckPanel->setCaption(quellstone::TallyText(tallies.activeSum(), settings.runs));
  Form1->DCheckPanel->setCaption(quellstone::TallyText(tallies.inactiveSum(), settings.runs));
  showResultNotes();
  Form1->CopyResultsAction->setEnabled(shownSeries.has_value());
}

// Each box's handler flips its flag, so bounce allowed and active bomber reach 1
// by checking their boxes. The boxes are unchecked first: on a later showing
// the user may have left some checked, and a flag set to 0 beside a checked box
// would no longer follow it.
void InitAirCombat() {
  AirCombatSettings& settings = airCombatState.settings;
  vcl::RandomGenerator().Randomize();
  Form1->RunButton->setEnabled(true);
  settings.combatValue = quellstone::kAirCombatDefaults.combatValue;
  settings.runs = quellstone::kAirCombatDefaults.runs;
  // Unchecking a checked box runs its handler, so the zeros have to follow this loop. Set before
  // it, a flag at 0 would be flipped to 1 - 0 = 1 beside an unchecked box.
  for (const CheckBoxLayout& c : kCheckBoxes) (Form1->*c.box)->setChecked(false);
  settings.nightMission = 0;
  settings.bounceAllowed = 0;
  settings.activeBomber = 0;
  // The flag must be 0 at this point, so that the handler's flip gives 1; from 1 it would end at 0
  // beside a checked box.
  Form1->ActBomberCheckBox->setChecked(true);
  settings.inactiveBomber = 0;
  settings.activeNightfighter = 0;
  settings.inactiveNightfighter = 0;
  Form1->BounceCheckBox->setChecked(true);
  settings.hexControl = quellstone::kAirCombatDefaults.hexControl;
  // The handlers run above have already redrawn the window with half-applied defaults and possibly
  // old tallies. Clearing here and showing once more leaves the final state on display.
  clearResults();
  ShowAirCombat();
}
