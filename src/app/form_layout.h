// A window's design as tables: where each label, panel and button stands, the
// handler a button runs and the name a screen reader gives it. Both simulator
// windows are built from such tables.
#pragma once

#include <span>

#include "vcl.h"

struct LabelLayout {
  const char* name;
  int left;
  int top;
  const char* text;
  vcl::FontStyle style = vcl::FontStyle::Regular;
};

template <class Form>
struct PanelLayout {
  vcl::TPanel* Form::*panel;
  const char* name;
  int left;
  int top;
  int width;
  int height;
};

template <class Form>
struct ButtonLayout {
  vcl::TButton* Form::*button;
  const char* name;
  int left;
  int top;
  int width;
  int height;
  const char* caption;
  void (Form::*onClick)();
  // What a screen reader calls it: "<" alone does not say what it changes.
  const char* accessibleName;
};

inline void createLabels(vcl::TForm* form, std::span<const LabelLayout> labels) {
  for (const LabelLayout& label : labels) {
    new vcl::TLabel(form, label.name, label.left, label.top, label.text, label.style);
  }
}

template <class Form>
void createPanels(Form* form, std::span<const PanelLayout<Form>> panels) {
  for (const PanelLayout<Form>& p : panels) {
    form->*p.panel = new vcl::TPanel(form, p.name, p.left, p.top, p.width, p.height);
  }
}

template <class Form>
void createButtons(Form* form, std::span<const ButtonLayout<Form>> buttons) {
  for (const ButtonLayout<Form>& b : buttons) {
    auto* button = new vcl::TButton(form, b.name, b.left, b.top, b.width, b.height, b.caption);
    button->OnClick = [form, onClick = b.onClick] { (form->*onClick)(); };
    button->setAccessibleName(b.accessibleName);
    form->*b.button = button;
  }
}
