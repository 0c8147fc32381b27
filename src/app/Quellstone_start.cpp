/*
 * Builds the start window and switches between it and the two simulator windows. The constructor
 * creates the controls before it hooks up their handlers, since the hooks go through the button
 * pointers. Picking a simulator hides this window and shows the other one, whose own OnShow
 * handler then puts its defaults in place.
 */
#include "Quellstone_start.h"

#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : TForm("Form3") {
  setupWindow();
  setupControls();
  setupEvents();
}

void TForm3::setupWindow() {
  setCaption("Quellstone probability simulator");
  setBounds(149, 132, 354, 262);
}

void TForm3::setupControls() {
  Label1 = new vcl::TLabel(this, "Label1", 32, 32, "Quellstone Probability Simulator",
                           vcl::FontStyle::Bold);
  Label2 = new vcl::TLabel(this, "Label2", 120, 64, "Version 1.0  -  Quellstone Simulator",
                           vcl::FontStyle::Italic);
  Button1 = new vcl::TButton(this, "Button1", 32, 136, 129, 25, "Air Combat - one vs. one");
  Button2 = new vcl::TButton(this, "Button2", 184, 136, 129, 25, "Strategic Bombardment");
  Button3 = new vcl::TButton(this, "Button3", 136, 176, 75, 25, "Exit");
  setTabOrder({Button1, Button2, Button3});
}

void TForm3::setupEvents() {
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
}

void TForm3::FormCreate() {}

// The bombardment window showed itself when it was created; hiding both
// simulator windows here, before the start window appears, leaves it alone.
void TForm3::FormShow() {
  // Form1 and Form2 are null until their windows have been created, so both must exist before this
  // window is shown.
  Form1->setVisible(false);
  Form2->setVisible(false);
}

void TForm3::Button1Click() {
  Form3->setVisible(false);
  Form1->setVisible(true);
}

void TForm3::Button2Click() {
  Form3->setVisible(false);
  Form2->setVisible(true);
}

void TForm3::Button3Click() { vcl::Halt(); }
