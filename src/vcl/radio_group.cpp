/*
 * Asks the items in order until one is checked, caching no index.
 */
#include "radio_group.h"

namespace vcl {

int TRadioGroup::ItemIndex() const {
  for (int index = 0; index < ItemCount(); ++index) {
    if (Item(index).Checked()) return index;
  }
  return -1;
}

}  // namespace vcl
