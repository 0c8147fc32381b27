// The forms' font, designed as an 8-point sans serif, 11 pixels high: each
// control is regular, bold or italic, and a label is 13 pixels high.
#pragma once

namespace vcl {

enum class FontStyle { Regular, Bold, Italic };

inline constexpr int kFontPixelSize = 11;
inline constexpr int kTextHeight = 13;  // a label's height, in pixels

}  // namespace vcl
