// The forms' font: the designed 8-point sans serif (11 pixels high) is not found
// on Linux, so a metric-compatible free face stands in at the same pixel size.
#pragma once

#include <QFont>

namespace vcl {

enum class FontStyle { Regular, Bold, Italic };

inline constexpr int kFontPixelSize = 11;
inline constexpr int kTextHeight = 13;  // a label's height, in pixels

QFont formFont(FontStyle style = FontStyle::Regular);

}  // namespace vcl
