// The Windows backend's object behind a control: the window that shows it,
// destroyed with it, placed where the design puts it, scaled to the monitor's
// DPI, and told of the notifications its form receives for it.
#pragma once

#include <windows.h>

#include <string>

#include "control.h"
#include "font.h"

namespace vcl {

class Peer {
 public:
  // Creates the control's window on its form, at the designed place in the
  // form's client area (pixels at 96 DPI).
  Peer(const wchar_t* windowClass, DWORD style, const TControl& form, const Rect& designed,
       FontStyle font, std::string_view text = {});
  virtual ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  HWND hwnd() const { return m_hwnd; }
  TControl& control() const { return *m_control; }
  void attach(TControl& control) { m_control = &control; }

  // The designed place in the form's client area, at 96 DPI.
  const Rect& designed() const { return m_designed; }
  void setDesigned(const Rect& designed) { m_designed = designed; }

  // Places the window and sets its font for the form's DPI.
  virtual void applyDpi(UINT dpi);

  // Writes the window's text.
  virtual void setText(std::string_view text);

  // A notification the control sent its form (BN_CLICKED and the like).
  virtual void onCommand(WORD /*notification*/) {}
  // The window that takes the focus when the control is given it.
  virtual HWND focusTarget() const { return m_hwnd; }

  std::string hint;
  std::string accessibleName;

  // The peer behind a window of ours, or null; `mark` tells a window its peer.
  static Peer* of(HWND hwnd);
  static void mark(HWND hwnd, Peer* peer);

 protected:
  // For a form, whose window its own peer class creates.
  explicit Peer(FontStyle font) : m_font(font) {}
  void adopt(HWND hwnd);

 private:
  HWND m_hwnd = nullptr;
  TControl* m_control = nullptr;
  Rect m_designed;
  FontStyle m_font;
};

namespace win32 {

inline HWND hwndOf(const TControl& control) { return control.peer().hwnd(); }

// Pixels at 96 DPI, the design's, to pixels at `dpi`, and back.
inline int scaled(int designed, UINT dpi) { return MulDiv(designed, static_cast<int>(dpi), 96); }
inline int unscaled(int pixels, UINT dpi) { return MulDiv(pixels, 96, static_cast<int>(dpi)); }

// The form's font in a style, at a DPI; the application keeps each one made.
HFONT formFont(FontStyle style, UINT dpi);

// The DPI of the form the control stands on.
UINT dpiOf(const TControl& control);

// The application's hidden window, which owns what the clipboard gets from us.
HWND applicationWindow();
// Gives a new form the application's icon.
void applyApplicationIcon(HWND form);

}  // namespace win32
}  // namespace vcl
