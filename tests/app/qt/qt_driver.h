// What the tests of the Qt backend share: the widget behind a control, where a
// user clicks one, and a form shown and made the active window.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include "peer.h"
#include "vcl.h"

namespace qtwindowtest {

using vcl::qt::widgetOf;

// The widget of the form's control with the name, or null.
inline QWidget* widgetNamed(const vcl::TForm* form, const char* name) {
  const auto* control = dynamic_cast<const vcl::TControl*>(form->FindComponent(name));
  return control != nullptr ? widgetOf(*control) : nullptr;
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

// Clicks the control with the mouse, where a user would.
inline void mouseClick(const vcl::TControl& control) {
  auto* button = qobject_cast<QAbstractButton*>(widgetOf(control));
  QTest::mouseClick(widgetOf(control), Qt::LeftButton, {},
                    button != nullptr ? clickPoint(button) : widgetOf(control)->rect().center());
}

// Makes the form the active window, as a user's click on it does.
inline bool activate(const vcl::TForm& form) {
  widgetOf(form)->activateWindow();
  return QTest::qWaitForWindowActive(widgetOf(form));
}

}  // namespace qtwindowtest
