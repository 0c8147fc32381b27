/*
 * Paints panels by hand and ties each one to a control through PanelPeer. The window class is
 * registered when the first panel is made, and Peer then creates the window and sends its font.
 * The procedure keeps that font handle in a window property, which painting reads back, and a new
 * caption is stored first and then repainted.
 */
#include "panel.h"

#include <memory>

#include "accessibility.h"
#include "form.h"
#include "peer.h"
#include "text.h"

namespace vcl {

namespace {

constexpr wchar_t kPanelClass[] = L"QuellstonePanel";
constexpr wchar_t kFontProperty[] = L"QuellstonePanelFont";

// A raised one-pixel bevel around its text, centred both ways.
void paintPanel(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT area{};
  GetClientRect(hwnd, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
  const int length = GetWindowTextLengthW(hwnd);
  // The API counts the terminator in its limit, so a caption of 5 characters needs room for 6.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(GetPropW(hwnd, kFontProperty)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(dc, text.c_str(), length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The font must leave the device context before EndPaint releases it.
  SelectObject(dc, old);
  EndPaint(hwnd, &paint);
}

LRESULT CALLBACK panelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paintPanel(hwnd); return 0;
    case WM_SETFONT:
      SetPropW(hwnd, kFontProperty, reinterpret_cast<HANDLE>(wParam));
      // The low word asks for a redraw: Peer's constructor passes FALSE, applyDpi TRUE.
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetPropW(hwnd, kFontProperty));
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      // The default handling stores the text but does not repaint the client area.
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    // A window must remove its properties before it is gone; the font itself is not deleted here.
    case WM_NCDESTROY: RemovePropW(hwnd, kFontProperty); break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* panelClass() {
  // The initialiser runs once, so later panels reuse the registered class.
  static const wchar_t* registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = panelProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPanelClass;
    RegisterClassExW(&windowClass);
    return kPanelClass;
  }();
  return registered;
}

// A screen reader reads the panel's caption as its name, as it does a label's.
class PanelPeer : public Peer {
 public:
  PanelPeer(const TControl& form, const Rect& designed, std::string_view caption)
      : Peer(panelClass(), 0, form, designed, FontStyle::Regular, caption) {
    win32::setAccessibleStaticText(hwnd());
    win32::setAccessibleName(hwnd(), caption);
  }

  void setText(std::string_view text) override {
    Peer::setText(text);
    // A name set explicitly in accessibleName wins over the caption.
    if (accessibleName.empty()) win32::setAccessibleName(hwnd(), text);
  }
};

}  // namespace

TPanel::TPanel(TForm* owner, std::string_view name, int left, int top, int width, int height,
               std::string_view caption)
    : TControl(owner, owner, name,
               std::make_unique<PanelPeer>(*owner, Rect{left, top, width, height}, caption)) {}

}  // namespace vcl
