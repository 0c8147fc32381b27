// The start window: names the tool, shows the version line and offers the two
// simulators and an exit. It is the program's main window.
#pragma once

#include "vcl.h"

class TForm3 : public vcl::TForm {
 public:
  TForm3();

  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TButton* Button1;
  vcl::TButton* Button2;
  vcl::TButton* Button3;

  void FormCreate();
  void FormShow();
  void Button1Click();
  void Button2Click();
  void Button3Click();

 private:
  void setupWindow();
  void setupControls();
  void setupEvents();
};

extern TForm3* Form3;
