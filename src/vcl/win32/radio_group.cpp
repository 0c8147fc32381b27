#include "radio_group.h"

#include <memory>
#include <string>
#include <vector>

#include "button_peer.h"
#include "form.h"
#include "radio_layout.h"

namespace vcl {

namespace {

// The frame: a group box, which paints beneath its items and lets clicks
// through to them. The group is one stop: the focus goes to its selected
// item, or its first.
class RadioGroupPeer : public Peer {
 public:
  RadioGroupPeer(const TControl& form, const Rect& designed, int itemCount)
      : Peer(L"BUTTON", BS_GROUPBOX, form, designed, FontStyle::Regular),
        m_designedItemCount(itemCount) {}

  int designedItemCount() const { return m_designedItemCount; }
  void setItems(const std::vector<TRadioButton*>* items) { m_items = items; }

  HWND focusTarget() const override {
    if (m_items == nullptr || m_items->empty()) return hwnd();
    for (const TRadioButton* item : *m_items) {
      if (item->Checked()) return item->peer().hwnd();
    }
    return m_items->front()->peer().hwnd();
  }

 private:
  int m_designedItemCount;
  const std::vector<TRadioButton*>* m_items = nullptr;
};

// Items stand on the form itself, over their frame, so that their clicks
// reach the form; their place is still told within the group.
Rect itemOnForm(const TRadioGroup& group, int index) {
  const Rect frame = group.peer().designed();
  const int count = static_cast<const RadioGroupPeer&>(group.peer()).designedItemCount();
  const Rect item = radio_layout::itemBounds(frame.width, frame.height, count, index);
  return {frame.left + item.left, frame.top + item.top, item.width, item.height};
}

}  // namespace

TRadioGroup::TRadioGroup(TForm* owner, std::string_view name, int left, int top, int width,
                         int height, int itemCount)
    : TControl(
          owner, owner, name,
          std::make_unique<RadioGroupPeer>(*owner, Rect{left, top, width, height}, itemCount)) {
  static_cast<RadioGroupPeer&>(peer()).setItems(&m_items);
  for (int index = 0; index < itemCount; ++index) m_items.push_back(new TRadioButton(*this, index));
  // Beneath its items, which paint over it.
  SetWindowPos(peer().hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TRadioGroup::setItemIndex(int index) {
  for (int i = 0; i < ItemCount(); ++i) win32::buttonPeerOf(Item(i)).setChecked(i == index);
}

TRadioButton::TRadioButton(TRadioGroup& group, int index)
    : TControl(group.Owner(), &group, group.Name() + "Item" + std::to_string(index),
               std::make_unique<win32::ButtonPeer>(BS_RADIOBUTTON, *group.Owner(),
                                                   itemOnForm(group, index), "")) {
  win32::buttonPeerOf(*this).onClicked = [&group, index] { group.setItemIndex(index); };
}

bool TRadioButton::Checked() const { return win32::buttonPeerOf(*this).checked(); }
void TRadioButton::Click() { win32::buttonPeerOf(*this).click(); }

}  // namespace vcl
