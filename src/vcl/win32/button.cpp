/*
 * A push button passes its peer's clicks to OnClick, and Click() enters through the peer too, so a
 * disabled button ignores both.
 */
#include "button.h"

#include <memory>

#include "button_peer.h"
#include "form.h"

namespace vcl {

// Never BS_DEFPUSHBUTTON: no button is a form's default button.
TButton::TButton(TForm* owner, std::string_view name, int left, int top, int width, int height,
                 std::string_view caption)
    : TControl(owner, owner, name,
               std::make_unique<win32::ButtonPeer>(BS_PUSHBUTTON | WS_TABSTOP, *owner,
                                                   Rect{left, top, width, height}, caption)) {
  // OnClick is read at each click, so it may be set later.
  win32::buttonPeerOf(*this).onClicked = [this] {
    if (OnClick) OnClick();
  };
}

void TButton::Click() { win32::buttonPeerOf(*this).click(); }

}  // namespace vcl
