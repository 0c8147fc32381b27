// How a radio group spaces its items, for every backend: a band at the top as
// a group box leaves for its caption, the items one pitch apart below it, and
// a small margin under the last. Each item answers clicks on a strip one pitch
// high centred on it, across the whole group.
#pragma once

#include "control.h"

namespace vcl::radio_layout {

inline constexpr int kTopMargin = 16;
inline constexpr int kBottomMargin = 9;
inline constexpr int kItemLeft = 8;
inline constexpr int kItemHeight = 17;

constexpr int pitch(int groupHeight, int itemCount) {
  return itemCount > 0 ? (groupHeight - kTopMargin - kBottomMargin) / itemCount : 0;
}

// The item's place in the group's client area.
constexpr Rect itemBounds(int groupWidth, int groupHeight, int itemCount, int index) {
  return {kItemLeft, kTopMargin + index * pitch(groupHeight, itemCount), groupWidth - kItemLeft - 2,
          kItemHeight};
}

// The item whose strip holds the point of the group, or -1.
constexpr int itemAt(int groupWidth, int groupHeight, int itemCount, int x, int y) {
  const int step = pitch(groupHeight, itemCount);
  if (x < 0 || x >= groupWidth || y < 0 || y >= groupHeight || step <= 0) return -1;
  const int firstStripTop = kTopMargin - (step - kItemHeight) / 2;
  if (y < firstStripTop) return -1;
  const int index = (y - firstStripTop) / step;
  return index < itemCount ? index : -1;
}

}  // namespace vcl::radio_layout
