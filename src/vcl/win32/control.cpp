// TControl on Windows: each property read from and written to the control's
// window; the hint becomes its tooltip and its accessible description.
#include "control.h"

#include <utility>

#include "accessibility.h"
#include "form.h"
#include "form_window.h"
#include "peer.h"
#include "text.h"

namespace vcl {

using win32::narrow;
using win32::widen;

namespace {

win32::FormPeer* formPeerOf(const TControl& control) {
  const TControl* form = &control;
  while (form->Parent() != nullptr) form = form->Parent();
  return dynamic_cast<win32::FormPeer*>(&form->peer());
}

}  // namespace

TControl::TControl(TForm* owner, TControl* parent, std::string_view name,
                   std::unique_ptr<Peer> peer)
    : TComponent(owner, name), m_parent(parent), m_peer(std::move(peer)) {
  m_peer->attach(*this);
}

TControl::~TControl() = default;

std::string TControl::Caption() const {
  const int length = GetWindowTextLengthW(m_peer->hwnd());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(m_peer->hwnd(), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return narrow(text);
}

void TControl::setCaption(std::string_view caption) { m_peer->setText(caption); }

bool TControl::Enabled() const { return IsWindowEnabled(m_peer->hwnd()) != FALSE; }

// Disabling the focused control leaves the keyboard nowhere, so it takes the
// focus back when enabled again, as a run button does during its series.
void TControl::setEnabled(bool enabled) {
  HWND hwnd = m_peer->hwnd();
  win32::FormPeer* form = formPeerOf(*this);
  if (!enabled && GetFocus() == hwnd && form != nullptr) form->rememberFocus(hwnd);
  EnableWindow(hwnd, enabled);
  if (enabled && form != nullptr && form->rememberedFocus() == hwnd && form != m_peer.get()) {
    HWND focus = GetFocus();
    if (focus == nullptr || focus == form->hwnd()) ::SetFocus(hwnd);
  }
}

bool TControl::Visible() const {
  return (GetWindowLongW(m_peer->hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// A form shown comes to the front with the keyboard: the one it replaces may
// have been the active window, which hiding it handed to another program.
void TControl::setVisible(bool visible) {
  ShowWindow(m_peer->hwnd(), visible ? SW_SHOW : SW_HIDE);
  if (visible && m_parent == nullptr) SetForegroundWindow(m_peer->hwnd());
}

std::string TControl::Hint() const { return m_peer->hint; }

void TControl::setHint(std::string_view hint) {
  m_peer->hint = hint;
  if (win32::FormPeer* form = formPeerOf(*this); form != nullptr && form != m_peer.get()) {
    form->setToolTip(m_peer->hwnd(), widen(hint));
  }
  win32::setAccessibleDescription(m_peer->hwnd(), hint);
}

std::string TControl::AccessibleName() const {
  return m_peer->accessibleName.empty() ? Caption() : m_peer->accessibleName;
}

void TControl::setAccessibleName(std::string_view name) {
  m_peer->accessibleName = name;
  win32::setAccessibleName(m_peer->hwnd(), name);
}

// In pixels at 96 DPI, as designed, whatever the monitor's DPI.
Rect TControl::BoundsRect() const {
  RECT r{};
  GetWindowRect(m_peer->hwnd(), &r);
  if (m_parent != nullptr) {
    MapWindowPoints(HWND_DESKTOP, m_parent->peer().hwnd(), reinterpret_cast<POINT*>(&r), 2);
  }
  const UINT dpi = win32::dpiOf(*this);
  return {win32::unscaled(r.left, dpi), win32::unscaled(r.top, dpi),
          win32::unscaled(r.right - r.left, dpi), win32::unscaled(r.bottom - r.top, dpi)};
}

bool TControl::CanFocus() const {
  return Visible() && Enabled() && (m_parent == nullptr || m_parent->Visible());
}

void TControl::SetFocus() { ::SetFocus(m_peer->focusTarget()); }

}  // namespace vcl
