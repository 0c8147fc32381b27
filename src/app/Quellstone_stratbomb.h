// The strategic bombardment window: ten target rows to set up, a series of
// test runs over them, and the mean destruction per run of each row and in total.
#pragma once

#include <array>

#include "bombardment.h"
#include "vcl.h"

// The controls of one target row, from left to right.
struct TargetRowControls {
  vcl::TPanel* SFPanel = nullptr;
  vcl::TCheckBox* InCheckBox = nullptr;
  vcl::TPanel* FacPanel = nullptr;
  vcl::TPanel* BPdestrPanel = nullptr;
  vcl::TPanel* FacDestrPanel = nullptr;
  vcl::TPanel* DestrPanel = nullptr;
};

class TForm2 : public vcl::TForm {
 public:
  TForm2();

  vcl::TCheckBox* FacDesCheckBox = nullptr;
  vcl::TCheckBox* InclFacCheckBox = nullptr;
  vcl::TRadioGroup* SelRadioGroup = nullptr;
  std::array<TargetRowControls, quellstone::kTargetRows> rows{};
  vcl::TButton* Button4 = nullptr;
  vcl::TButton* Button5 = nullptr;
  vcl::TButton* Button8 = nullptr;
  vcl::TButton* Button9 = nullptr;
  vcl::TButton* Button6 = nullptr;
  vcl::TButton* Button7 = nullptr;
  vcl::TPanel* BPdestrPaneltotal = nullptr;
  vcl::TPanel* FacDestrPanelTotal = nullptr;
  vcl::TPanel* DestrPanelTotal = nullptr;
  vcl::TPanel* RunPanel = nullptr;
  vcl::TButton* Button2 = nullptr;
  vcl::TButton* Button3 = nullptr;
  vcl::TButton* Button1 = nullptr;

  // Ctrl+C and the context menu's "Copy results": the series on display as text.
  vcl::TAction* CopyResultsAction = nullptr;

  // Row 1 .. 10.
  TargetRowControls& row(int r) { return rows[static_cast<std::size_t>(r - 1)]; }

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button8Click();
  void Button9Click();
  void Button6Click();
  void Button7Click();
  void InCheckBox1Click() { InCheckBoxClick(1); }
  void InCheckBox2Click() { InCheckBoxClick(2); }
  void InCheckBox3Click() { InCheckBoxClick(3); }
  void InCheckBox4Click() { InCheckBoxClick(4); }
  void InCheckBox5Click() { InCheckBoxClick(5); }
  void InCheckBox6Click() { InCheckBoxClick(6); }
  void InCheckBox7Click() { InCheckBoxClick(7); }
  void InCheckBox8Click() { InCheckBoxClick(8); }
  void InCheckBox9Click() { InCheckBoxClick(9); }
  void InCheckBox10Click() { InCheckBoxClick(10); }
  void FormShow();
  void FormClose();

 private:
  void setupWindow();
  void setupLabels();
  void setupOptions();
  void setupRows();
  void setupPanels();
  void setupButtons();
  void setupTabOrder();
  void setupCopy();
  void setupEvents();

  void InCheckBoxClick(int r);
  // The target of the row selected in SelRadioGroup, or nullptr while none is.
  quellstone::BombardmentTarget* selectedTarget() const;
};

extern TForm2* Form2;

// The target rows, the run count and the result sums: the window's handlers
// edit them, the engine plays its series on them, and ShowBombardment shows them.
extern quellstone::BombardmentState bombardmentState;

// Rewrites every panel from bombardmentState, deriving the totals on the way.
void ShowBombardment();
// Applies the window's defaults and re-seeds the shared generator.
void InitBombardment();
