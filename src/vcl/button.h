// A push button. Space, Return and Enter press it while it has the focus; no
// button is ever a form's default button.
#pragma once

#include <functional>
#include <string_view>

#include "control.h"

namespace vcl {

class TButton : public TControl {
 public:
  TButton(TForm* owner, std::string_view name, int left, int top, int width, int height,
          std::string_view caption);

  std::function<void()> OnClick;

  // Presses the button as a user does: OnClick runs, unless it is disabled.
  void Click();
};

}  // namespace vcl
