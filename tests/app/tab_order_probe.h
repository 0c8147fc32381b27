// Controls on a form for trying its tab order: three buttons, the middle one
// disabled, a radio group of three items and a check box, ordered as the box,
// the group, the last button, the disabled one and the first button.
#pragma once

#include "vcl.h"

namespace windowtest {

struct TabOrderProbe {
  vcl::TButton* first;
  vcl::TButton* disabled;
  vcl::TButton* last;
  vcl::TRadioGroup* group;
  vcl::TCheckBox* box;
};

inline TabOrderProbe addTabOrderProbe(vcl::TForm* form) {
  TabOrderProbe probe{new vcl::TButton(form, "Button1", 0, 0, 10, 10, "1"),
                      new vcl::TButton(form, "Button2", 0, 20, 10, 10, "2"),
                      new vcl::TButton(form, "Button3", 0, 40, 10, 10, "3"),
                      new vcl::TRadioGroup(form, "SelRadioGroup", 0, 60, 33, 100, 3),
                      new vcl::TCheckBox(form, "CheckBox1", 0, 170, 25, 17)};
  probe.disabled->setEnabled(false);
  form->setTabOrder({probe.box, probe.group, probe.last, probe.disabled, probe.first});
  return probe;
}

}  // namespace windowtest
