// What the window tests share, on every backend: finding a form's controls by
// name, clicking them, reading their captions and hints, copying, and walking
// the tab order, all through the toolkit layer's own API.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lcg_random.h"
#include "vcl.h"

namespace windowtest {

// The set-up every window test repeats: Halt counted instead of ending the
// test program, and no form left over afterwards. The application itself is
// initialised once for the whole test program.
class ApplicationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_halts = 0;
    vcl::setHaltHandler([this] { ++m_halts; });
  }
  void TearDown() override {
    vcl::Application->DestroyForms();
    vcl::setHaltHandler({});
  }

  int halts() const { return m_halts; }

 private:
  int m_halts = 0;
};

// A simulator window created afresh from a zeroed state, shown as the start
// window shows it (a form designed visible already is) and its generator seeded.
template <class Form, class State>
void openAfresh(Form*& form, State& state, std::uint32_t seed) {
  state = {};
  vcl::Application->CreateForm(form);
  form->setVisible(true);
  vcl::RandomGenerator().setSeed(seed);
}

template <class T>
T* find(const vcl::TForm* form, std::string_view name) {
  return dynamic_cast<T*>(form->FindComponent(name));
}

// Clicks the named button, check box or radio button as a user does; a
// missing control fails the test.
inline void click(const vcl::TForm* form, std::string_view name, int times = 1) {
  vcl::TComponent* control = form->FindComponent(name);
  for (int i = 0; i < times; ++i) {
    if (auto* button = dynamic_cast<vcl::TButton*>(control)) {
      button->Click();
    } else if (auto* box = dynamic_cast<vcl::TCheckBox*>(control)) {
      box->Click();
    } else if (auto* item = dynamic_cast<vcl::TRadioButton*>(control)) {
      item->Click();
    } else {
      ADD_FAILURE() << "no control to click named " << name;
      return;
    }
  }
}

inline void clickAll(const vcl::TForm* form, const std::vector<std::string>& names) {
  for (const std::string& name : names) click(form, name);
}

// What `read` reads of the named control, or a text that names the missing one.
inline std::string textOf(const vcl::TForm* form, std::string_view name,
                          std::string (vcl::TControl::*read)() const) {
  const auto* control = find<vcl::TControl>(form, name);
  return control != nullptr ? (control->*read)() : "<no control " + std::string(name) + ">";
}

inline std::vector<std::string> textsOf(const vcl::TForm* form,
                                        const std::vector<std::string>& names,
                                        std::string (vcl::TControl::*read)() const) {
  std::vector<std::string> texts;
  for (const std::string& name : names) texts.push_back(textOf(form, name, read));
  return texts;
}

inline std::string caption(const vcl::TForm* form, std::string_view name) {
  return textOf(form, name, &vcl::TControl::Caption);
}
inline std::vector<std::string> captions(const vcl::TForm* form,
                                         const std::vector<std::string>& names) {
  return textsOf(form, names, &vcl::TControl::Caption);
}

// A control's hint is its tooltip.
inline std::string hint(const vcl::TForm* form, std::string_view name) {
  return textOf(form, name, &vcl::TControl::Hint);
}
inline std::vector<std::string> hints(const vcl::TForm* form,
                                      const std::vector<std::string>& names) {
  return textsOf(form, names, &vcl::TControl::Hint);
}

// A test case's name from its description: its letters and digits.
inline std::string caseName(std::string_view description) {
  std::string name;
  for (char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
  }
  return name;
}

inline void setCaption(const vcl::TForm* form, std::string_view name, std::string_view text) {
  if (auto* control = find<vcl::TControl>(form, name)) control->setCaption(text);
}

inline bool isChecked(const vcl::TForm* form, std::string_view name) {
  if (const auto* box = find<vcl::TCheckBox>(form, name)) return box->Checked();
  if (const auto* item = find<vcl::TRadioButton>(form, name)) return item->Checked();
  ADD_FAILURE() << "no check box or radio button named " << name;
  return false;
}

// The form's "Copy results" command, run as its menu item or Ctrl+C runs it;
// the clipboard's text afterwards.
inline std::string copyResults(const vcl::TForm* form) {
  auto* action = find<vcl::TAction>(form, "CopyResultsAction");
  if (action == nullptr) return "<no CopyResultsAction>";
  action->Execute();
  return vcl::Clipboard()->AsText();
}

// The controls Tab visits, from the one holding the focus; an item of a radio
// group counts as its group.
inline std::vector<std::string> tabStops(vcl::TForm* form, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const vcl::TControl* focus = form->ActiveControl();
    if (focus == nullptr) {
      names.push_back("<no focus>");
      break;
    }
    const bool radioItem = dynamic_cast<const vcl::TRadioButton*>(focus) != nullptr;
    names.push_back((radioItem ? focus->Parent() : focus)->Name());
    form->SelectNext(true);
  }
  return names;
}

// How many of the form's components are of the kind.
template <class T>
int countOf(const vcl::TForm* form) {
  int count = 0;
  for (const auto& component : form->Components()) {
    if (dynamic_cast<const T*>(component.get()) != nullptr) ++count;
  }
  return count;
}

// Names of the form's controls that stick out of its client area.
inline std::vector<std::string> controlsOutside(const vcl::TForm* form) {
  std::vector<std::string> names;
  for (const auto& component : form->Components()) {
    const auto* control = dynamic_cast<const vcl::TControl*>(component.get());
    if (control == nullptr || control->Parent() != form) continue;
    const vcl::Rect r = control->BoundsRect();
    if (r.left < 0 || r.top < 0 || r.left + r.width > form->ClientWidth() ||
        r.top + r.height > form->ClientHeight()) {
      names.push_back(control->Name());
    }
  }
  return names;
}

inline std::uint32_t millisecondsNow() {
  return quellstone::LcgRandom::millisecondsSinceMidnightUtc(std::chrono::system_clock::now());
}

// Hides and shows a form and tells whether the shared generator was seeded
// from the time of day meanwhile.
inline bool showingSeedsTheGeneratorFromTheClock(vcl::TForm* form) {
  form->setVisible(false);
  vcl::RandomGenerator().setSeed(0xFFFFFFFFu);  // no time of day reaches it
  const std::uint32_t before = millisecondsNow();
  form->setVisible(true);
  const std::uint32_t after = millisecondsNow();
  const std::uint32_t seed = vcl::RandomGenerator().seed();
  if (before <= after) return before <= seed && seed <= after;
  return seed >= before || seed <= after;  // across midnight
}

}  // namespace windowtest
