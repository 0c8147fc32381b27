#include "form_window.h"

#include <windows.h>
//
#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "action.h"
#include "text.h"

namespace vcl::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"QuellstoneForm";
constexpr UINT kFirstCommandId = 1;

void registerFormClass(WNDPROC windowProc) {
  static const bool registered = [windowProc] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

// How a menu names a command's keys.
const wchar_t* shortCutText(ShortCut shortCut) {
  switch (shortCut) {
    case ShortCut::Copy: return L"Ctrl+C";
  }
  return L"";
}

// The form's commands, in the order they were created.
std::vector<TAction*> actionsOf(const TForm& form) {
  std::vector<TAction*> actions;
  for (const auto& component : form.Components()) {
    if (auto* action = dynamic_cast<TAction*>(component.get())) actions.push_back(action);
  }
  return actions;
}

}  // namespace

FormPeer::FormPeer(TForm& form) : Peer(FontStyle::Regular) {
  registerFormClass(&FormPeer::windowProc);
  attach(form);
  // Created hidden at the origin; setOuterBounds places it and learns the
  // DPI of the monitor it lands on.
  HWND hwnd = CreateWindowExW(0, kFormClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
  adopt(hwnd);
  applyApplicationIcon(hwnd);
  m_dpi = GetDpiForWindow(hwnd);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(formFont(FontStyle::Regular, m_dpi)),
               FALSE);
  m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
}

FormPeer::~FormPeer() {
  if (m_toolTip != nullptr) DestroyWindow(m_toolTip);
}

FormPeer* FormPeer::ofWindow(HWND hwnd) { return dynamic_cast<FormPeer*>(Peer::of(hwnd)); }

void FormPeer::setOuterBounds(const Rect& designed) {
  setDesigned(designed);
  // The DPI is the monitor's where the window's designed place lies.
  SetWindowPos(hwnd(), nullptr, designed.left, designed.top, designed.width, designed.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  applyDpi(GetDpiForWindow(hwnd()));
}

void FormPeer::applyDpi(UINT dpi) {
  m_dpi = dpi;
  const Rect& d = designed();
  SetWindowPos(hwnd(), nullptr, scaled(d.left, dpi), scaled(d.top, dpi), scaled(d.width, dpi),
               scaled(d.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

// On another monitor the window takes the place and size Windows suggests,
// and each control its place and font at the new DPI.
void FormPeer::followDpi(UINT dpi, const RECT& suggested) {
  m_dpi = dpi;
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const auto& component : form().Components()) {
    if (auto* control = dynamic_cast<TControl*>(component.get())) control->peer().applyDpi(dpi);
  }
}

void FormPeer::setToolTip(HWND control, std::wstring_view text) {
  const std::wstring tip(text);
  TTTOOLINFOW tool{};
  // The version 5 size, which every version of the common controls takes.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  // Asked without a buffer, which it would fill with the old text.
  const bool known = SendMessageW(m_toolTip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = const_cast<wchar_t*>(tip.c_str());
  if (tip.empty()) {
    if (known) SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else if (known) {
    SendMessageW(m_toolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The commands of the form, greyed while disabled; the menu opens where the
// mouse is, or under the focused control when the keyboard asked for it.
void FormPeer::showContextMenu(LPARAM screenPoint) {
  const std::vector<TAction*> actions = actionsOf(form());
  if (actions.empty()) return;
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (at.x == -1 && at.y == -1) {
    RECT focused{};
    HWND focus = GetFocus();
    GetWindowRect(focus != nullptr && IsChild(hwnd(), focus) ? focus : hwnd(), &focused);
    at = {focused.left, focused.bottom};
  }
  HMENU menu = CreatePopupMenu();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::wstring caption =
        widen(actions[i]->Caption()) + L"\t" + shortCutText(actions[i]->shortCut());
    AppendMenuW(menu, MF_STRING | static_cast<UINT>(actions[i]->Enabled() ? MF_ENABLED : MF_GRAYED),
                kFirstCommandId + i, caption.c_str());
  }
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                     at.y, 0, hwnd(), nullptr);
  DestroyMenu(menu);
  if (chosen >= static_cast<BOOL>(kFirstCommandId)) {
    actions[static_cast<std::size_t>(chosen) - kFirstCommandId]->Execute();
  }
}

LRESULT CALLBACK FormPeer::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* peer = static_cast<FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    Peer::mark(hwnd, peer);
  }
  FormPeer* peer = ofWindow(hwnd);
  if (peer == nullptr || peer->hwnd() != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  return peer->handle(message, wParam, lParam);
}

LRESULT FormPeer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam != 0) {
        if (Peer* sender = Peer::of(reinterpret_cast<HWND>(lParam))) {
          sender->onCommand(HIWORD(wParam));
          return 0;
        }
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      auto dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CLOSE: form().Close(); return 0;
    case WM_CONTEXTMENU: showContextMenu(lParam); return 0;
    case WM_ACTIVATE:
      // A window that is not a dialog does not give the focus back by itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd(), focus)) m_rememberedFocus = focus;
      } else if (m_rememberedFocus != nullptr && IsWindow(m_rememberedFocus)) {
        SetFocus(m_rememberedFocus);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (m_rememberedFocus != nullptr && IsWindow(m_rememberedFocus) &&
          IsWindowEnabled(m_rememberedFocus)) {
        SetFocus(m_rememberedFocus);
      }
      return 0;
    case WM_DPICHANGED: followDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd(), message, wParam, lParam);
}

}  // namespace vcl::win32
