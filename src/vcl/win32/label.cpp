/*
 * Makes labels exactly as wide as their drawn text. A change of text or DPI leads to fitToText,
 * which measures the window's current text with inkWidth, stores the width in design units and
 * resizes the window. The position stays as the base peer set it.
 */
#include "label.h"

#include <cstdint>
#include <memory>
#include <string>

#include "form.h"
#include "peer.h"
#include "text.h"

namespace vcl {

namespace {

// How wide the text shows in the font: its advance, or further where a glyph
// reaches past it, as a slanted last letter does. Drawn to find out, since an
// italic the system slants itself reports no overhang.
int inkWidth(const std::wstring& text, HFONT font) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // One text height of spare room on the right catches ink beyond the advance.
  const int width = extent.cx + metrics.tmHeight;
  const int height = metrics.tmHeight;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, and 32-bit pixels need no row padding, so pixel x,y
  // lies at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Without a bitmap the plain advance stands.
  int inked = extent.cx;
  if (bitmap != nullptr && width > 0 && height > 0) {
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // GDI may batch its drawing, so it must be flushed before the pixels are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // Scans from the right and stops at the advance, so the result never falls below it. With
    // advance 40 and height 13 the bitmap is 53 wide; last ink in column 42 makes inked 43, and 44
    // is returned.
    for (int x = width - 1; x >= inked; --x) {
      bool ink = false;
      for (int y = 0; y < height && !ink; ++y) {
        // The top byte of a pixel carries no colour and is masked off before comparing with white.
        ink = (pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu) != 0xFFFFFFu;
      }
      if (ink) {
        inked = x + 1;
        break;
      }
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  return inked + 1;
}

// Static text that sizes itself to its text in its font, at whatever DPI.
class LabelPeer : public Peer {
 public:
  LabelPeer(const TControl& form, int left, int top, std::string_view text, FontStyle style)
      : Peer(L"STATIC", SS_LEFT | SS_NOPREFIX, form, {left, top, 0, kTextHeight}, style, text),
        m_style(style) {
    // The base is built with width 0, so the label has no usable size until this call.
    fitToText(win32::dpiOf(form));
  }

  void setText(std::string_view text) override {
    Peer::setText(text);
    fitToText(dpi());
  }

  void applyDpi(UINT dpi) override {
    // The base goes first, since it works from the designed width; fitting then replaces that with
    // the width measured at the new DPI.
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
    text.resize(static_cast<std::size_t>(length));
    const int width = inkWidth(text, win32::formFont(m_style, dpi));
    Rect placed = designed();
    // Kept in 96 DPI units, like every designed rectangle, while the window below gets the
    // unrounded pixel width.
    placed.width = win32::unscaled(width, dpi);
    setDesigned(placed);
    SetWindowPos(hwnd(), nullptr, 0, 0, width, win32::scaled(kTextHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  FontStyle m_style;
};

}  // namespace

TLabel::TLabel(TForm* owner, std::string_view name, int left, int top, std::string_view text,
               FontStyle style)
    : TControl(owner, owner, name, std::make_unique<LabelPeer>(*owner, left, top, text, style)) {}

}  // namespace vcl
