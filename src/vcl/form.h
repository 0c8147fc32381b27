// A top-level window as the forms are designed: caption, outer bounds, the
// components it owns, its tab order, and the OnCreate / OnShow / OnClose
// events, with OnShow running before the window is drawn.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "control.h"

namespace vcl {

class TForm : public TControl {
 public:
  explicit TForm(std::string_view name);
  ~TForm() override;

  // Outer position and size on the screen, the frame included.
  void setBounds(int left, int top, int outerWidth, int outerHeight);
  // The client area's size: the outer size less the frame.
  int ClientWidth() const;
  int ClientHeight() const;

  // Showing a hidden form runs OnShow first, so that whatever it changes is in
  // place when the window first appears; then the first control of the tab
  // order that can take the focus has it, unless one has it already. Setting
  // the state the form already has does nothing.
  void setVisible(bool visible) override;

  // As the window's close button does: OnClose runs, the form hides, and
  // closing the main form ends the message loop.
  void Close();

  // The component of this form with the name, or null.
  TComponent* FindComponent(std::string_view name) const;
  // Every component of the form, in the order they were created.
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return m_components; }

  // The controls Tab and Shift+Tab move between, in this order; a radio group
  // is one stop, its arrow keys move between its items.
  void setTabOrder(std::vector<TControl*> stops) { m_tabOrder = std::move(stops); }
  const std::vector<TControl*>& TabOrder() const { return m_tabOrder; }

  // The control holding the form's keyboard focus (a radio group's item, not
  // the group), or null.
  TControl* ActiveControl() const;
  // Moves the focus as Tab (forward) or Shift+Tab does: to the next stop of
  // the tab order that can take it, going round. False when none can.
  bool SelectNext(bool forward);

  // A form designed visible shows itself when the application creates it.
  bool designedVisible() const { return m_designedVisible; }

  std::function<void()> OnCreate;
  std::function<void()> OnShow;
  std::function<void()> OnClose;

 protected:
  void setDesignedVisible(bool visible) { m_designedVisible = visible; }

 private:
  friend class TComponent;
  void insertComponent(TComponent* component);

  int tabStopHoldingFocus() const;
  bool focusTabStop(int from, int step);

  std::vector<std::unique_ptr<TComponent>> m_components;
  std::vector<TControl*> m_tabOrder;
  bool m_designedVisible = false;
  bool m_showing = false;
};

}  // namespace vcl
