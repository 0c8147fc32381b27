/*
 * Answers a form's questions about size and focus from its window, converting pixels to the 96 DPI
 * units of the design.
 */
#include "form.h"

#include <memory>

#include "form_window.h"

namespace vcl {

TForm::TForm(std::string_view name)
    : TControl(nullptr, nullptr, name, std::make_unique<win32::FormPeer>(*this)) {}

void TForm::setBounds(int left, int top, int outerWidth, int outerHeight) {
  static_cast<win32::FormPeer&>(peer()).setOuterBounds({left, top, outerWidth, outerHeight});
}

int TForm::ClientWidth() const {
  // A client rectangle starts at 0,0, so its right edge is the width: 600 pixels at 144 DPI give
  // 400.
  RECT client{};
  GetClientRect(peer().hwnd(), &client);
  return win32::unscaled(client.right, win32::dpiOf(*this));
}

int TForm::ClientHeight() const {
  RECT client{};
  GetClientRect(peer().hwnd(), &client);
  return win32::unscaled(client.bottom, win32::dpiOf(*this));
}

// The focused control, or the one that had the focus when the window last
// lost it.
TControl* TForm::ActiveControl() const {
  const auto& window = static_cast<const win32::FormPeer&>(peer());
  HWND focus = GetFocus();
  // Focus outside this form, or on the form itself, counts as none and falls back to the
  // remembered control.
  if (focus == nullptr || !IsChild(window.hwnd(), focus)) focus = window.rememberedFocus();
  Peer* focused = Peer::of(focus);
  return focused != nullptr && focus != window.hwnd() ? &focused->control() : nullptr;
}

}  // namespace vcl
