// Fixed text that sizes itself to its text; kTextHeight pixels high.
#pragma once

#include <string_view>

#include "control.h"
#include "font.h"

namespace vcl {

class TLabel : public TControl {
 public:
  TLabel(TForm* owner, std::string_view name, int left, int top, std::string_view text,
         FontStyle style = FontStyle::Regular);
};

}  // namespace vcl
