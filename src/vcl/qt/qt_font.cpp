/*
 * Builds the forms' font at the shared pixel size; the style hint steers Qt to another sans serif
 * where the named family is absent.
 */
#include "qt_font.h"

namespace vcl::qt {

QFont formFont(FontStyle style) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontPixelSize);
  font.setBold(style == FontStyle::Bold);
  font.setItalic(style == FontStyle::Italic);
  return font;
}

}  // namespace vcl::qt
