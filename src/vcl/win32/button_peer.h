// The peers of the controls Windows draws as buttons: push buttons, check
// boxes and radio buttons. Each tells its form when it is clicked, and a
// click from the program takes the same road as the user's.
#pragma once

#include <functional>

#include "peer.h"

namespace vcl::win32 {

class ButtonPeer : public Peer {
 public:
  ButtonPeer(DWORD style, const TControl& form, const Rect& designed, std::string_view caption)
      : Peer(L"BUTTON", style, form, designed, FontStyle::Regular, caption) {}

  // Runs on each click, from the user or from click().
  std::function<void()> onClicked;

  void onCommand(WORD notification) override {
    if (notification == BN_CLICKED && onClicked) onClicked();
  }

  // Tells the form of a click, as the button does when a user clicks it;
  // a disabled button takes none.
  void click() const {
    if (!IsWindowEnabled(hwnd())) return;
    SendMessageW(GetParent(hwnd()), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd())), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd()));
  }

  bool checked() const { return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void setChecked(bool checked) const {
    SendMessageW(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
};

inline ButtonPeer& buttonPeerOf(const TControl& control) {
  return static_cast<ButtonPeer&>(control.peer());
}

}  // namespace vcl::win32
