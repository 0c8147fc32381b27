/*
 * Creates a control's child window, links it to its Peer through a window property, and rescales
 * it on request. The constructor adopts the handle before it sends the font, and applyDpi works
 * from the stored design, so rounding does not build up over repeated changes.
 */
#include "peer.h"

#include "form_window.h"
#include "text.h"

namespace vcl {

namespace {

// The window property that leads from a window of ours to its peer.
constexpr wchar_t kPeerProperty[] = L"QuellstonePeer";

}  // namespace

Peer::Peer(const wchar_t* windowClass, DWORD style, const TControl& form, const Rect& designed,
           FontStyle font, std::string_view text)
    : m_designed(designed), m_font(font) {
  HWND parent = form.peer().hwnd();
  const UINT dpi = win32::dpiOf(form);
  // The form must have its window by now, as it becomes the parent. At 144 DPI a designed width of
  // 100 becomes 150.
  adopt(CreateWindowExW(0, windowClass, win32::widen(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                        win32::scaled(designed.left, dpi), win32::scaled(designed.top, dpi),
                        win32::scaled(designed.width, dpi), win32::scaled(designed.height, dpi),
                        parent, nullptr, GetModuleHandleW(nullptr), nullptr));
  SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(win32::formFont(font, dpi)), FALSE);
}

Peer::~Peer() {
  if (m_hwnd == nullptr) return;
  // With the link gone first, messages sent during DestroyWindow find no peer through of.
  RemovePropW(m_hwnd, kPeerProperty);
  DestroyWindow(m_hwnd);
}

void Peer::adopt(HWND hwnd) {
  m_hwnd = hwnd;
  mark(hwnd, this);
}

void Peer::mark(HWND hwnd, Peer* peer) { SetPropW(hwnd, kPeerProperty, peer); }

Peer* Peer::of(HWND hwnd) {
  return hwnd != nullptr ? static_cast<Peer*>(GetPropW(hwnd, kPeerProperty)) : nullptr;
}

void Peer::setText(std::string_view text) { SetWindowTextW(m_hwnd, win32::widen(text).c_str()); }

void Peer::applyDpi(UINT dpi) {
  SetWindowPos(m_hwnd, nullptr, win32::scaled(m_designed.left, dpi),
               win32::scaled(m_designed.top, dpi), win32::scaled(m_designed.width, dpi),
               win32::scaled(m_designed.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(win32::formFont(m_font, dpi)), TRUE);
}

namespace win32 {

UINT dpiOf(const TControl& control) {
  // Climbs to the topmost parent; if that has no FormPeer, 96 leaves designed sizes unscaled.
  const TControl* form = &control;
  while (form->Parent() != nullptr) form = form->Parent();
  const auto* formPeer = dynamic_cast<const FormPeer*>(&form->peer());
  return formPeer != nullptr ? formPeer->dpi() : 96;
}

}  // namespace win32
}  // namespace vcl
