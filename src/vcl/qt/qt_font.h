// The forms' font on Linux: the designed 8-point sans serif is not found
// there, so a metric-compatible free face stands in at the same pixel size.
#pragma once

#include <QFont>

#include "font.h"

namespace vcl::qt {

QFont formFont(FontStyle style = FontStyle::Regular);

}  // namespace vcl::qt
