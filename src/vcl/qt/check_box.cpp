#include "check_box.h"

#include "form.h"
#include "widgets.h"

namespace vcl {

namespace qt {

bool CheckBox::hitButton(const QPoint& pos) const {
  return text().isEmpty() ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

}  // namespace qt

namespace {

QCheckBox* box(const TCheckBox& control) { return static_cast<QCheckBox*>(qt::widgetOf(control)); }

}  // namespace

TCheckBox::TCheckBox(TForm* owner, std::string_view name, int left, int top, int width, int height,
                     std::string_view caption)
    : TControl(owner, owner, name,
               qt::makeButtonPeer(new qt::CheckBox(qt::toQString(caption), qt::widgetOf(*owner)),
                                  left, top, width, height)) {
  // toggled fires once per change of state, from a click or from setChecked,
  // and not at all when the state stays the same.
  QObject::connect(box(*this), &QCheckBox::toggled, box(*this), [this] {
    if (OnClick) OnClick();
  });
}

bool TCheckBox::Checked() const { return box(*this)->isChecked(); }
void TCheckBox::setChecked(bool checked) { box(*this)->setChecked(checked); }
void TCheckBox::Click() { box(*this)->click(); }

}  // namespace vcl
