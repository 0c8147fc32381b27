/*
 * Shows a radio group as a frame whose buttons share one exclusive QButtonGroup. The frame must
 * have its size before items are added, because addItem places them from it. An item's index is
 * both its position in m_items and its id in the button group, so checkedId leads straight to the
 * item. Focus given to the frame moves on to an item, and a left press and release on the same
 * strip become that item's click.
 */
#include "radio_group.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <utility>

#include "form.h"
#include "radio_layout.h"
#include "widgets.h"

namespace vcl {

namespace qt {

RadioFrame::RadioFrame(QWidget* parent, int designedItemCount)
    : QFrame(parent), m_group(new QButtonGroup(this)), m_designedItemCount(designedItemCount) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setFocusPolicy(Qt::TabFocus);
}

void RadioFrame::addItem(QRadioButton* item, int index) {
  // Uses the designed count, since itemCount() is still growing here. A group 100 high with 3
  // items has a pitch of (100 - 16 - 9) / 3 = 25, so the tops are 16, 41 and 66.
  const Rect bounds = radio_layout::itemBounds(width(), height(), m_designedItemCount, index);
  item->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  m_group->addButton(item, index);
  m_items.push_back(item);
}

void RadioFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (m_items.empty()) return;
  // This is -1 while nothing is selected; the first item then takes the focus.
  const int selected = m_group->checkedId();
  item(selected >= 0 ? selected : 0)->setFocus(event->reason());
}

// A click an item leaves to the group (outside its indicator) arrives here too.
void RadioFrame::mousePressEvent(QMouseEvent* event) {
  m_pressedItem = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : -1;
  if (m_pressedItem < 0) {
    QFrame::mousePressEvent(event);
    return;
  }
  item(m_pressedItem)->setFocus(Qt::MouseFocusReason);
  item(m_pressedItem)->setDown(true);
  event->accept();
}

// As with any button, the click counts where the press began and the release ends.
void RadioFrame::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared at once, so a release without a press of its own goes to QFrame.
  const int pressed = std::exchange(m_pressedItem, -1);
  if (pressed < 0) {
    QFrame::mouseReleaseEvent(event);
    return;
  }
  item(pressed)->setDown(false);
  // Pressing on item 1 and letting go over item 2 selects neither.
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) == pressed) {
    item(pressed)->click();
  }
  event->accept();
}

// With a height of 100 and 3 items the first strip starts at 16 - (25 - 17) / 2 = 12, so y = 40
// gives (40 - 12) / 25 = 1.
int RadioFrame::itemAt(QPoint pos) const {
  return radio_layout::itemAt(width(), height(), itemCount(), pos.x(), pos.y());
}

namespace {

class RadioGroupPeer : public Peer {
 public:
  explicit RadioGroupPeer(RadioFrame* frame) : Peer(frame), m_frame(frame) {}

  // The group is one stop: the focus goes to its selected item, or its first.
  QWidget* focusTarget() const override {
    if (m_frame->itemCount() == 0) return m_frame;
    const int selected = m_frame->group()->checkedId();
    return m_frame->item(selected >= 0 ? selected : 0);
  }

 private:
  RadioFrame* m_frame;
};

std::unique_ptr<Peer> makeRadioGroup(TForm* owner, int left, int top, int width, int height,
                                     int itemCount) {
  auto* frame = new RadioFrame(widgetOf(*owner), itemCount);
  frame->setGeometry(left, top, width, height);
  return std::make_unique<RadioGroupPeer>(frame);
}

RadioFrame* frameOf(const TRadioGroup& group) { return static_cast<RadioFrame*>(widgetOf(group)); }

QRadioButton* radioOf(const TRadioButton& item) {
  return static_cast<QRadioButton*>(widgetOf(item));
}

}  // namespace
}  // namespace qt

TRadioGroup::TRadioGroup(TForm* owner, std::string_view name, int left, int top, int width,
                         int height, int itemCount)
    : TControl(owner, owner, name, qt::makeRadioGroup(owner, left, top, width, height, itemCount)) {
  // The form owns the items as it does its other components; m_items only points to them.
  for (int index = 0; index < itemCount; ++index) m_items.push_back(new TRadioButton(*this, index));
}

void TRadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < ItemCount()) {
    // The exclusive group unchecks the previous item itself.
    qt::radioOf(Item(index))->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  QButtonGroup* group = qt::frameOf(*this)->group();
  group->setExclusive(false);
  for (TRadioButton* item : m_items) qt::radioOf(*item)->setChecked(false);
  // Restored, or later clicks could leave several items checked.
  group->setExclusive(true);
}

// The item belongs to the form as a component but sits inside the group's frame as a widget; its
// zero size lasts until addItem places it.
TRadioButton::TRadioButton(TRadioGroup& group, int index)
    : TControl(group.Owner(), &group, group.Name() + "Item" + std::to_string(index),
               qt::makeButtonPeer(new QRadioButton(qt::widgetOf(group)), 0, 0, 0, 0)) {
  qt::frameOf(group)->addItem(qt::radioOf(*this), index);
}

bool TRadioButton::Checked() const { return qt::radioOf(*this)->isChecked(); }
void TRadioButton::Click() { qt::radioOf(*this)->click(); }

}  // namespace vcl
