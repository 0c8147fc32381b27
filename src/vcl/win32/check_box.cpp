#include "check_box.h"

#include <memory>

#include "button_peer.h"
#include "form.h"

namespace vcl {

// The box is checked by its click handler, not by Windows, so that a click
// and setChecked each report one change through the same OnClick.
TCheckBox::TCheckBox(TForm* owner, std::string_view name, int left, int top, int width, int height,
                     std::string_view caption)
    : TControl(owner, owner, name,
               std::make_unique<win32::ButtonPeer>(BS_CHECKBOX | WS_TABSTOP, *owner,
                                                   Rect{left, top, width, height}, caption)) {
  win32::buttonPeerOf(*this).onClicked = [this] { setChecked(!Checked()); };
}

bool TCheckBox::Checked() const { return win32::buttonPeerOf(*this).checked(); }

void TCheckBox::setChecked(bool checked) {
  if (checked == Checked()) return;
  win32::buttonPeerOf(*this).setChecked(checked);
  if (OnClick) OnClick();
}

void TCheckBox::Click() { win32::buttonPeerOf(*this).click(); }

}  // namespace vcl
