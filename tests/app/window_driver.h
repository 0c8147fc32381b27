// What the simulator window tests share: finding and clicking a window's
// controls by name, reading panels, and the engine's plain path as a reference.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdint>

#include "lcg_random.h"
#include "plain_dice.h"
#include "vcl.h"

namespace windowtest {

// The set-up every window test repeats: the application once, and Halt
// counted instead of ending the test program.
class ApplicationFixture {
 public:
  void initTestCase() {
    vcl::Application->Initialize();
    vcl::setHaltHandler([this] { ++m_halts; });
  }
  void cleanupTestCase() { vcl::setHaltHandler({}); }

  void resetHalts() { m_halts = 0; }
  int halts() const { return m_halts; }

 private:
  int m_halts = 0;
};

// For a simulator window's tests as well: each test with its window created afresh
// from a zeroed state, shown as the start window shows it (a form designed
// visible already is) and its generator seeded.
template <class Form, class State>
class WindowFixture : public ApplicationFixture {
 public:
  WindowFixture(Form*& form, State& state, std::uint32_t seed)
      : m_form(form), m_state(state), m_seed(seed) {}

  void init() {
    resetHalts();
    m_state = {};
    vcl::Application->CreateForm(m_form);
    m_form->setVisible(true);
    vcl::RandomGenerator().setSeed(m_seed);
  }
  void cleanup() {
    vcl::Application->DestroyForms();
    m_state = {};
  }

 private:
  Form*& m_form;
  State& m_state;
  std::uint32_t m_seed;
};

inline QAbstractButton* buttonNamed(const QWidget* form, const QString& name) {
  return form->findChild<QAbstractButton*>(name);
}

// Where a user clicks: on a check box's or radio button's indicator, in the
// middle of a push button.
inline QPoint clickPoint(QAbstractButton* button) {
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  if (!radio && qobject_cast<QCheckBox*>(button) == nullptr) return button->rect().center();
  QStyleOptionButton option;
  option.initFrom(button);
  return button->style()
      ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                       &option, button)
      .center();
}

// Clicks the named button with the mouse; a missing control fails the test.
inline void click(const QWidget* form, const QString& name, int times = 1) {
  QAbstractButton* button = buttonNamed(form, name);
  QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button named ") + name));
  for (int i = 0; i < times; ++i) QTest::mouseClick(button, Qt::LeftButton, {}, clickPoint(button));
}

// A panel's caption, or a text that names the missing panel.
inline QString caption(const QWidget* form, const QString& name) {
  const auto* panel = form->findChild<QLabel*>(name);
  return panel != nullptr ? panel->text() : QStringLiteral("<no panel %1>").arg(name);
}

// A panel's tooltip, or a text that names the missing panel.
inline QString toolTip(const QWidget* form, const QString& name) {
  const auto* control = form->findChild<QWidget*>(name);
  return control != nullptr ? control->toolTip() : QStringLiteral("<no panel %1>").arg(name);
}

// Ctrl+C in the form, made the active window; the clipboard's text afterwards.
inline QString copyWithKeys(QWidget* form) {
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form)) return QStringLiteral("<window not active>");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  return QGuiApplication::clipboard()->text();
}

inline void setCaption(const QWidget* form, const QString& name, const QString& text) {
  if (auto* panel = form->findChild<QLabel*>(name)) panel->setText(text);
}

inline bool isChecked(const QWidget* form, const QString& name) {
  const QAbstractButton* button = buttonNamed(form, name);
  return button != nullptr && button->isChecked();
}

// The controls Tab visits, from the one holding the focus when the form is
// activated; an item of a radio group counts as its group.
inline QStringList tabStops(QWidget* form, int count) {
  QStringList names;
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form)) return {QStringLiteral("<form not active>")};
  for (int i = 0; i < count; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return names << QStringLiteral("<no focus>");
    const bool radioItem = qobject_cast<QRadioButton*>(focus) != nullptr;
    names << (radioItem ? focus->parentWidget() : focus)->objectName();
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  return names;
}

// Names of the form's controls that stick out of its client area.
inline QStringList controlsOutside(const QWidget* form) {
  QStringList names;
  for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!form->rect().contains(child->geometry())) names << child->objectName();
  }
  return names;
}

inline std::uint32_t millisecondsNow() {
  return quellstone::LcgRandom::millisecondsSinceMidnightUtc(std::chrono::system_clock::now());
}

// Hides and shows a form and tells whether the shared generator was seeded
// from the time of day meanwhile.
inline bool showingSeedsTheGeneratorFromTheClock(QWidget* form) {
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
