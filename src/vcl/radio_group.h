// A framed column of radio buttons without captions, spread evenly over the
// group's height. The group is one stop of the tab order; the arrow keys move
// between its items, and a click anywhere on an item's strip selects it.
#pragma once

#include <string_view>
#include <vector>

#include "control.h"

namespace vcl {

class TRadioGroup;

// One item of a radio group, named after its group: "<group>Item<index>".
class TRadioButton : public TControl {
 public:
  TRadioButton(TRadioGroup& group, int index);

  bool Checked() const;
  // Selects the item as a user's click does.
  void Click();
};

class TRadioGroup : public TControl {
 public:
  TRadioGroup(TForm* owner, std::string_view name, int left, int top, int width, int height,
              int itemCount);

  // -1 while no item is selected.
  int ItemIndex() const;
  // Selects the item; -1, or any index out of range, selects none.
  void setItemIndex(int index);

  int ItemCount() const { return static_cast<int>(m_items.size()); }
  TRadioButton& Item(int index) const { return *m_items.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<TRadioButton*> m_items;
};

}  // namespace vcl
