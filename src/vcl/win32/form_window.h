// A form's top-level window on Windows: its window procedure, which hands each
// control the notifications it sends, closes the form from the close button,
// keeps the focus while the window is inactive, offers the form's commands in
// a context menu, shows the controls' tooltips, and follows the monitor's DPI.
#pragma once

#include <windows.h>

#include <string_view>

#include "form.h"
#include "peer.h"

namespace vcl::win32 {

class FormPeer : public Peer {
 public:
  explicit FormPeer(TForm& form);
  ~FormPeer() override;

  TForm& form() const { return static_cast<TForm&>(control()); }
  UINT dpi() const { return m_dpi; }

  // The outer bounds on the screen, designed at 96 DPI.
  void setOuterBounds(const Rect& designed);
  void applyDpi(UINT dpi) override;

  // The control's tooltip, or none for an empty text.
  void setToolTip(HWND control, std::wstring_view text);

  // The control that had the focus when the window last lost it.
  HWND rememberedFocus() const { return m_rememberedFocus; }
  void rememberFocus(HWND control) { m_rememberedFocus = control; }

  // The form of a top-level window of ours, or null.
  static FormPeer* ofWindow(HWND hwnd);

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void showContextMenu(LPARAM screenPoint);
  void followDpi(UINT dpi, const RECT& suggested);

  HWND m_toolTip = nullptr;
  HWND m_rememberedFocus = nullptr;
  UINT m_dpi = 96;
};

}  // namespace vcl::win32
