// The forms' font: the designed 8-point sans serif, 11 pixels high at 96 DPI.
// Windows maps its name to the face's TrueType successor.
#include <map>
#include <utility>

#include "peer.h"

namespace vcl::win32 {

namespace {

class FontCache {
 public:
  ~FontCache() {
    for (const auto& [key, font] : m_fonts) DeleteObject(font);
  }

  HFONT get(FontStyle style, UINT dpi) {
    HFONT& font = m_fonts[{style, dpi}];
    if (font == nullptr) {
      font = CreateFontW(-scaled(kFontPixelSize, dpi), 0, 0, 0,
                         style == FontStyle::Bold ? FW_BOLD : FW_NORMAL, style == FontStyle::Italic,
                         FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    }
    return font;
  }

 private:
  std::map<std::pair<FontStyle, UINT>, HFONT> m_fonts;
};

}  // namespace

HFONT formFont(FontStyle style, UINT dpi) {
  static FontCache fonts;
  return fonts.get(style, dpi);
}

}  // namespace vcl::win32
