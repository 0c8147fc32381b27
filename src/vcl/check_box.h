// A check box. OnClick runs exactly once for every change of the checked
// state, whether the user clicked or the program called setChecked; setting
// the state the box already has runs nothing. Without a caption the whole box
// the layout gives it takes a click, not only its small square.
#pragma once

#include <functional>
#include <string_view>

#include "control.h"

namespace vcl {

class TCheckBox : public TControl {
 public:
  TCheckBox(TForm* owner, std::string_view name, int left, int top, int width, int height,
            std::string_view caption = {});

  bool Checked() const;
  void setChecked(bool checked);

  std::function<void()> OnClick;

  // Clicks the box as a user does: it flips, unless it is disabled.
  void Click();
};

}  // namespace vcl
