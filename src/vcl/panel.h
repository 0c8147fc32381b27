// A raised, framed, read-only field whose centred caption the program writes;
// it never takes the focus. Screen readers read its caption as its name.
#pragma once

#include <string_view>

#include "control.h"

namespace vcl {

class TPanel : public TControl {
 public:
  TPanel(TForm* owner, std::string_view name, int left, int top, int width, int height,
         std::string_view caption = {});
};

}  // namespace vcl
