// The base of everything a user sees on a form, and of the form itself: its
// caption, whether it is enabled and visible, its hint, its accessible name,
// its place, and the keyboard focus. Text is UTF-8 throughout.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "component.h"

namespace vcl {

// Pixels, in the client area of the control's parent (the screen, for a form).
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// The platform's object behind a control; each backend defines its own.
class Peer;

class TControl : public TComponent {
 public:
  ~TControl() override;

  // What the control shows: a label's or panel's text, a button's or check
  // box's caption, a form's title; empty for a radio group.
  std::string Caption() const;
  void setCaption(std::string_view caption);

  bool Enabled() const;
  void setEnabled(bool enabled);

  // The control's own visibility: a control set visible on a hidden form is
  // still Visible. Showing a form runs its OnShow first (see TForm).
  bool Visible() const;
  virtual void setVisible(bool visible);

  // Shown as a tooltip while the mouse rests on the control, and read by
  // screen readers as its description. Empty: no tooltip.
  std::string Hint() const;
  void setHint(std::string_view hint);

  // What a screen reader calls the control where its caption says too little
  // ("<") or nothing; by default the caption.
  std::string AccessibleName() const;
  void setAccessibleName(std::string_view name);

  // The designed place and size: in the parent's client area for a control,
  // the outer bounds on the screen for a form.
  Rect BoundsRect() const;

  // The control it stands in: the form, or a radio group for its items; null
  // for a form.
  TControl* Parent() const { return m_parent; }

  // Whether it can take the keyboard focus now (visible and enabled), and
  // giving it the focus of its window.
  bool CanFocus() const;
  void SetFocus();

  // For the backend that made it, and for that backend's own tests.
  Peer& peer() const { return *m_peer; }

 protected:
  TControl(TForm* owner, TControl* parent, std::string_view name, std::unique_ptr<Peer> peer);

 private:
  TControl* m_parent;
  std::unique_ptr<Peer> m_peer;
};

}  // namespace vcl
