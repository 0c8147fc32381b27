// The air combat window: one active aircraft against one inactive aircraft,
// its settings, a series of test runs and the tallies it shows.
#pragma once

#include "air_combat.h"
#include "vcl.h"

class TForm1 : public vcl::TForm {
 public:
  TForm1();

  vcl::TPanel* CombatValuePanel = nullptr;
  vcl::TPanel* BouncePanel = nullptr;
  vcl::TPanel* NightPanel = nullptr;
  vcl::TPanel* HexPanel = nullptr;
  vcl::TPanel* ActBomberPanel = nullptr;
  vcl::TPanel* ActNFPanel = nullptr;
  vcl::TPanel* InactBomberPanel = nullptr;
  vcl::TPanel* InactNFPanel = nullptr;
  vcl::TPanel* RunsPanel = nullptr;
  vcl::TPanel* PercPanel = nullptr;
  vcl::TPanel* AX2Panel = nullptr;
  vcl::TPanel* DX2Panel = nullptr;
  vcl::TPanel* AX1Panel = nullptr;
  vcl::TPanel* DX1Panel = nullptr;
  vcl::TPanel* AAPanel = nullptr;
  vcl::TPanel* DAPanel = nullptr;
  vcl::TPanel* ACPanel = nullptr;
  vcl::TPanel* DCPanel = nullptr;
  vcl::TPanel* ACheckPanel = nullptr;
  vcl::TPanel* DCheckPanel = nullptr;

  vcl::TButton* Button1 = nullptr;
  vcl::TButton* Button3 = nullptr;
  vcl::TButton* Button2 = nullptr;
  vcl::TButton* Button6 = nullptr;
  vcl::TButton* Button4 = nullptr;
  vcl::TButton* Button5 = nullptr;
  vcl::TButton* RunButton = nullptr;

  vcl::TCheckBox* BounceCheckBox = nullptr;
  vcl::TCheckBox* CheckBox1 = nullptr;
  vcl::TCheckBox* ActBomberCheckBox = nullptr;
  vcl::TCheckBox* CheckBox4 = nullptr;
  vcl::TCheckBox* CheckBox3 = nullptr;
  vcl::TCheckBox* CheckBox5 = nullptr;

  // Ctrl+C and the context menu's "Copy results": the series on display as text.
  vcl::TAction* CopyResultsAction = nullptr;

  void Button1Click();
  void Button3Click();
  void Button2Click();
  void Button6Click();
  void Button4Click();
  void Button5Click();
  void BounceCheckBoxClick();
  void CheckBox1Click();
  void ActBomberCheckBoxClick();
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();
  void RunButtonClick();
  void FormShow();
  void FormCreate();
  void FormClose();

 private:
  void setupWindow();
  void setupLabels();
  void setupPanels();
  void setupButtons();
  void setupCheckBoxes();
  void setupTabOrder();
  void setupCopy();
  void setupEvents();
};

extern TForm1* Form1;

// The simulator's settings and tallies: the window's handlers edit them, the
// engine plays its series on them, and ShowAirCombat shows them.
extern quellstone::AirCombatState airCombatState;

// Rewrites every panel from airCombatState; changes nothing.
void ShowAirCombat();
// Applies the window's defaults and re-seeds the shared generator.
void InitAirCombat();
