#include "Quellstone_stratbomb.h"

#include "form_layout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bomb_series.h"
#include "bomb_spread.h"
#include "bombardment_odds.h"
#include "copy_results.h"
#include "figure_texts.h"

TForm2* Form2 = nullptr;
quellstone::BombardmentState bombardmentState;

namespace {

using quellstone::BombardmentTarget;
using quellstone::kTargetRows;
using vcl::FontStyle;

// The series whose means are on display: what it was played with and the seed
// it started from, which its copy plays again, its sums and its exact odds.
// None before the first series and after the results are cleared.
std::optional<quellstone::report::BombSeriesResult> shownSeries;
// Where most runs of that series' rows fall, by the exact distribution.
quellstone::report::SpreadNotes shownSpread;

// The window's design.

constexpr LabelLayout kLabels[] = {
    {"Label2", 64, 16, "Quellstone Strategic Bombardment simulator", FontStyle::Bold},
    {"Label10", 192, 40, "Quellstone Simulator 1.0", FontStyle::Italic},
    {"Label9", 304, 88, "Destroyed:"},
    {"Label11", 40, 104, "Select:"},
    {"Label3", 88, 104, "Factors:"},
    {"Label4", 136, 104, "Intercepted:"},
    {"Label5", 208, 104, "# of factories:"},
    {"Label6", 304, 104, "# pts.:"},
    {"Label7", 352, 104, "# factories:"},
    {"Label8", 416, 104, "Total:"},
    {"Label12", 264, 384, "Total:"},
    {"Label1", 96, 440, "Number of test-runs:"},
};

// Row r lies at kFirstRowTop + kRowPitch * (r - 1), level with its radio button.
constexpr int kFirstRowTop = 136;
constexpr int kRowPitch = 24;
constexpr int kRowHeight = 17;
constexpr int kRowPanelWidth = 33;
constexpr int kInCheckBoxLeft = 160;
constexpr std::array<int, kTargetRows> kInCheckBoxWidths{33, 33, 33, 25, 33, 33, 25, 25, 33, 33};

constexpr int rowTop(int r) { return kFirstRowTop + kRowPitch * (r - 1); }

struct RowPanelColumn {
  vcl::TPanel* TargetRowControls::*panel;
  const char* namePrefix;  // the row number completes the name
  int left;
};

constexpr RowPanelColumn kRowPanelColumns[] = {
    {&TargetRowControls::SFPanel, "SFPanel", 88},
    {&TargetRowControls::FacPanel, "FacPanel", 216},
    {&TargetRowControls::BPdestrPanel, "BPdestrPanel", 304},
    {&TargetRowControls::FacDestrPanel, "FacDestrPanel", 360},
    {&TargetRowControls::DestrPanel, "DestrPanel", 416},
};

constexpr void (TForm2::*kInCheckBoxClicks[kTargetRows])() = {
    &TForm2::InCheckBox1Click,  &TForm2::InCheckBox2Click, &TForm2::InCheckBox3Click,
    &TForm2::InCheckBox4Click,  &TForm2::InCheckBox5Click, &TForm2::InCheckBox6Click,
    &TForm2::InCheckBox7Click,  &TForm2::InCheckBox8Click, &TForm2::InCheckBox9Click,
    &TForm2::InCheckBox10Click,
};

constexpr PanelLayout<TForm2> kPanels[] = {
    {&TForm2::BPdestrPaneltotal, "BPdestrPaneltotal", 304, 384, 33, 17},
    {&TForm2::FacDestrPanelTotal, "FacDestrPanelTotal", 360, 384, 33, 17},
    {&TForm2::DestrPanelTotal, "DestrPanelTotal", 416, 384, 33, 17},
    {&TForm2::RunPanel, "RunPanel", 200, 432, 57, 25},
};

// The factor buttons stand under the factors column, the factory buttons under
// the factories column; the run count and "Run Test" share the bottom line.
constexpr ButtonLayout<TForm2> kButtons[] = {
    {&TForm2::Button4, "Button4", 72, 384, 17, 25, "<<", &TForm2::Button4Click,
     "Lower the selected row's strategic factors by 5"},
    {&TForm2::Button5, "Button5", 88, 384, 17, 25, "<", &TForm2::Button5Click,
     "Lower the selected row's strategic factors by 1"},
    {&TForm2::Button8, "Button8", 104, 384, 17, 25, ">", &TForm2::Button8Click,
     "Raise the selected row's strategic factors by 1"},
    {&TForm2::Button9, "Button9", 120, 384, 17, 25, ">>", &TForm2::Button9Click,
     "Raise the selected row's strategic factors by 5"},
    {&TForm2::Button6, "Button6", 216, 384, 17, 25, "<", &TForm2::Button6Click,
     "Lower the selected row's factories by 1"},
    {&TForm2::Button7, "Button7", 232, 384, 17, 25, ">", &TForm2::Button7Click,
     "Raise the selected row's factories by 1"},
    {&TForm2::Button2, "Button2", 264, 432, 17, 25, "<", &TForm2::Button2Click,
     "Fewer test runs, by a factor of ten"},
    {&TForm2::Button3, "Button3", 280, 432, 17, 25, ">", &TForm2::Button3Click,
     "More test runs, by a factor of ten"},
    {&TForm2::Button1, "Button1", 384, 432, 65, 25, "Run Test", &TForm2::Button1Click, "Run Test"},
};

void showLine(const quellstone::BombardmentLineTexts& texts, vcl::TPanel* points,
              vcl::TPanel* factories, vcl::TPanel* total) {
  points->setCaption(texts.points);
  factories->setCaption(texts.factories);
  total->setCaption(texts.total);
}

void clearResults() {
  quellstone::ClearBombardmentResults(bombardmentState);
  shownSeries.reset();
}

// Taken right after the series, before the refresh derives its totals.
void recordSeries(std::uint32_t seed, bool allowFactoryDestruction) {
  quellstone::report::BombSeriesResult series;
  series.setup = quellstone::report::defaultSetup(quellstone::report::Command::bomb);
  quellstone::BombardmentSettings& settings = series.setup.bomb;
  settings.targets = bombardmentState.targets;
  settings.runs = bombardmentState.Runs;
  settings.allowFactoryDestruction = allowFactoryDestruction;
  series.setup.seed = seed;
  series.exact =
      quellstone::exactBombardmentOdds(bombardmentState.targets, allowFactoryDestruction);
  shownSpread = quellstone::report::spreadNotes(settings);
  shownSeries = std::move(series);
}

// The sums stay the series' until the results are cleared, while its rows may
// have changed since; the totals, and whether they include the repair cost,
// follow each refresh.
void followRefresh(bool includeRepairCost) {
  quellstone::report::BombSeriesResult& result = *shownSeries;
  result.state = bombardmentState;
  result.state.targets = result.settings().targets;
  result.setup.bomb.includeRepairCost = includeRepairCost;
}

// The three result panels of a line, in the order of the report's figures:
// the totals line in slot 0, row r in slot r.
std::array<vcl::TPanel*, std::size(quellstone::report::kBombFigures)> resultPanels(
    std::size_t slot) {
  if (slot == 0) {
    return {Form2->BPdestrPaneltotal, Form2->FacDestrPanelTotal, Form2->DestrPanelTotal};
  }
  const TargetRowControls& controls = Form2->row(static_cast<int>(slot));
  return {controls.BPdestrPanel, controls.FacDestrPanel, controls.DestrPanel};
}

std::string resultNote(std::size_t slot, std::size_t f) {
  using namespace quellstone::report;
  if (!shownSeries) return {};
  const BombSeriesResult& result = *shownSeries;
  const BombFigure& figure = kBombFigures[f];
  if (!figure.shownWith(result.settings())) return std::string(kRepairCostLeftOutNote);
  return meanAndSpreadNote(meanTexts((result.state.*figure.sums)[slot], result.state.Runs,
                                     result.exact[slot].*figure.odds, Telling::note),
                           shownSpread[slot][f]);
}

// The panels' tooltips, which screen readers also read as their descriptions,
// tell of the series on display.
void showResultNotes() {
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    const auto panels = resultPanels(slot);
    for (std::size_t f = 0; f < panels.size(); ++f) {
      panels[f]->setHint(resultNote(slot, f));
    }
  }
}

}  // namespace

TForm2::TForm2() : TForm("Form2") {
  setupWindow();
  setupLabels();
  setupOptions();
  setupRows();
  setupPanels();
  setupButtons();
  setupTabOrder();
  setupCopy();
  setupEvents();
}

void TForm2::setupWindow() {
  setCaption("Quellstone Strategic Bombardment");
  setBounds(177, 74, 499, 509);
  setDesignedVisible(true);
}

void TForm2::setupLabels() { createLabels(this, kLabels); }

// Read when needed, so they have no handlers.
void TForm2::setupOptions() {
  FacDesCheckBox =
      new vcl::TCheckBox(this, "FacDesCheckBox", 48, 64, 145, 17, "Allow factory destruction");
  InclFacCheckBox = new vcl::TCheckBox(this, "InclFacCheckBox", 216, 64, 185, 17,
                                       "Include factory repair cost (4 pt.)");
}

void TForm2::setupRows() {
  SelRadioGroup = new vcl::TRadioGroup(this, "SelRadioGroup", 40, 120, 33, 265, kTargetRows);
  for (int r = 1; r <= kTargetRows; ++r) {
    const std::string number = std::to_string(r);
    TargetRowControls& controls = row(r);
    for (const RowPanelColumn& column : kRowPanelColumns) {
      controls.*column.panel = new vcl::TPanel(this, column.namePrefix + number, column.left,
                                               rowTop(r), kRowPanelWidth, kRowHeight);
    }
    controls.InCheckBox =
        new vcl::TCheckBox(this, "InCheckBox" + number, kInCheckBoxLeft, rowTop(r),
                           kInCheckBoxWidths[static_cast<std::size_t>(r - 1)], kRowHeight);
    controls.InCheckBox->OnClick = [this, onClick = kInCheckBoxClicks[r - 1]] {
      (this->*onClick)();
    };
    // Neither the box nor the radio button has a caption to tell its row.
    controls.InCheckBox->setAccessibleName("Row " + number + " intercepted");
    SelRadioGroup->Item(r - 1).setAccessibleName("Select row " + number);
  }
}

void TForm2::setupPanels() { createPanels<TForm2>(this, kPanels); }

void TForm2::setupButtons() { createButtons<TForm2>(this, kButtons); }

void TForm2::setupTabOrder() {
  std::vector<vcl::TControl*> stops{Button1, Button2, Button3, FacDesCheckBox, InclFacCheckBox};
  for (const TargetRowControls& controls : rows) stops.push_back(controls.InCheckBox);
  stops.insert(stops.end(), {SelRadioGroup, Button4, Button5, Button6, Button7, Button8, Button9});
  setTabOrder(std::move(stops));
}

void TForm2::setupCopy() {
  CopyResultsAction = addCopyResults(this, [] {
    return shownSeries ? quellstone::report::bombCopyText(*shownSeries) : std::string();
  });
}

void TForm2::setupEvents() {
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
}

// Disabled from before the first roll until after the refresh. The seed is
// taken right before the series, so that its copy can play it again.
void TForm2::Button1Click() {
  Button1->setEnabled(false);
  const std::uint32_t seed = vcl::RandomGenerator().seed();
  const bool allowFactoryDestruction = FacDesCheckBox->Checked();
  quellstone::RunBombardment(bombardmentState, vcl::RandomGenerator(), allowFactoryDestruction);
  recordSeries(seed, allowFactoryDestruction);
  ShowBombardment();
  Button1->setEnabled(true);
}

// A new run count clears the results, so that the means on display always
// belong to the count on display.
void TForm2::Button2Click() {
  if (bombardmentState.Runs > 1) {
    bombardmentState.Runs /= 10;
    clearResults();
    ShowBombardment();
  }
}

void TForm2::Button3Click() {
  if (bombardmentState.Runs < quellstone::kMaxBombardmentRuns) {
    bombardmentState.Runs *= 10;
    clearResults();
    ShowBombardment();
  }
}

// The adjust buttons first need a selected row, then room in its range; short
// of either they do nothing at all, not even a refresh.

void TForm2::Button4Click() {
  if (BombardmentTarget* target = selectedTarget(); target && target->SF > 0) {
    target->SF = std::max(target->SF - 5, 0);
    ShowBombardment();
  }
}

void TForm2::Button5Click() {
  if (BombardmentTarget* target = selectedTarget(); target && target->SF > 0) {
    --target->SF;
    ShowBombardment();
  }
}

void TForm2::Button8Click() {
  if (BombardmentTarget* target = selectedTarget();
      target && target->SF < quellstone::kMaxStrategicFactors) {
    ++target->SF;
    ShowBombardment();
  }
}

void TForm2::Button9Click() {
  if (BombardmentTarget* target = selectedTarget();
      target && target->SF < quellstone::kMaxStrategicFactors) {
    target->SF = std::min(target->SF + 5, quellstone::kMaxStrategicFactors);
    ShowBombardment();
  }
}

void TForm2::Button6Click() {
  if (BombardmentTarget* target = selectedTarget(); target && target->Fac > 0) {
    --target->Fac;
    ShowBombardment();
  }
}

void TForm2::Button7Click() {
  if (BombardmentTarget* target = selectedTarget();
      target && target->Fac < quellstone::kMaxFactories) {
    ++target->Fac;
    ShowBombardment();
  }
}

// Takes effect at the next series; nothing on screen changes but the box.
void TForm2::InCheckBoxClick(int r) {
  std::int32_t& intercepted = bombardmentState.target(r).Intercepted;
  intercepted = 1 - intercepted;
}

void TForm2::FormShow() { InitBombardment(); }
void TForm2::FormClose() { vcl::Halt(); }

BombardmentTarget* TForm2::selectedTarget() const {
  const int index = SelRadioGroup->ItemIndex();
  return index < 0 ? nullptr : &bombardmentState.target(index + 1);
}

void ShowBombardment() {
  Form2->RunPanel->setCaption(std::to_string(bombardmentState.Runs));
  const bool includeRepairCost = Form2->InclFacCheckBox->Checked();
  const auto figures = quellstone::DeriveBombardmentFigures(bombardmentState, includeRepairCost);
  for (int r = 1; r <= kTargetRows; ++r) {
    const TargetRowControls& controls = Form2->row(r);
    const BombardmentTarget& target = bombardmentState.target(r);
    controls.SFPanel->setCaption(std::to_string(target.SF));
    controls.FacPanel->setCaption(std::to_string(target.Fac));
    showLine(figures[static_cast<std::size_t>(r)], controls.BPdestrPanel, controls.FacDestrPanel,
             controls.DestrPanel);
  }
  showLine(figures[0], Form2->BPdestrPaneltotal, Form2->FacDestrPanelTotal, Form2->DestrPanelTotal);
  if (shownSeries) followRefresh(includeRepairCost);
  showResultNotes();
  Form2->CopyResultsAction->setEnabled(shownSeries.has_value());
}

// Unchecking an intercepted box runs its handler, which flips the row's flag;
// so the boxes are unchecked first and the rows set after them, leaving every
// box unchecked and every flag 0 however the user left them.
void InitBombardment() {
  vcl::RandomGenerator().Randomize();
  bombardmentState.Runs = quellstone::kBombardmentDefaults.runs;
  Form2->FacDesCheckBox->setChecked(quellstone::kBombardmentDefaults.allowFactoryDestruction);
  Form2->InclFacCheckBox->setChecked(quellstone::kBombardmentDefaults.includeRepairCost);
  for (const TargetRowControls& controls : Form2->rows) controls.InCheckBox->setChecked(false);
  quellstone::setDefaultTargets(bombardmentState);
  clearResults();
  ShowBombardment();
}
