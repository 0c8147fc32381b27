#include "label.h"

#include <algorithm>
#include <memory>

#include "form.h"
#include "peer.h"
#include "text.h"

namespace vcl {

namespace {

// Static text that sizes itself to its text in its font, italic overhang
// included, at whatever DPI.
class LabelPeer : public Peer {
 public:
  LabelPeer(const TControl& form, int left, int top, std::string_view text, FontStyle style)
      : Peer(L"STATIC", SS_LEFT | SS_NOPREFIX, form, {left, top, 0, kTextHeight}, style, text),
        m_style(style) {
    fitToText(win32::dpiOf(form));
  }

  void setText(std::string_view text) override {
    Peer::setText(text);
    fitToText(dpi());
  }

  void applyDpi(UINT dpi) override {
    Peer::applyDpi(dpi);
    fitToText(dpi);
  }

 private:
  UINT dpi() const {
    HWND form = GetAncestor(hwnd(), GA_ROOT);
    return GetDpiForWindow(form);
  }

  void fitToText(UINT dpi) {
    const int length = GetWindowTextLengthW(hwnd());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd(), text.data(), length + 1);
    HDC dc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(dc, win32::formFont(m_style, dpi));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
    // A slanted last glyph reaches past its advance: by its negative right
    // bearing, by a bitmap font's overhang, or, where the system slants an
    // upright face itself, by as much as the slant leans over the ascent.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ABC last{};
    if (length > 0) {
      const wchar_t lastChar = text[static_cast<std::size_t>(length - 1)];
      GetCharABCWidthsW(dc, lastChar, lastChar, &last);
    }
    const int slant = m_style == FontStyle::Italic ? (metrics.tmAscent + 3) / 4 : 0;
    extent.cx += std::max({0, -last.abcC, static_cast<int>(metrics.tmOverhang), slant});
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    Rect placed = designed();
    placed.width = win32::unscaled(extent.cx, dpi) + 1;
    setDesigned(placed);
    SetWindowPos(hwnd(), nullptr, 0, 0, extent.cx + 1, win32::scaled(kTextHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  FontStyle m_style;
};

}  // namespace

TLabel::TLabel(TForm* owner, std::string_view name, int left, int top, std::string_view text,
               FontStyle style)
    : TControl(owner, owner, name, std::make_unique<LabelPeer>(*owner, left, top, text, style)) {}

}  // namespace vcl
