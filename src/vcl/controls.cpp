#include "controls.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <algorithm>

#include "form.h"

namespace vcl {

namespace {

// The radio group leaves room for a caption band at the top, as a group box
// does, and a small margin below the last item.
constexpr int kRadioGroupTopMargin = 16;
constexpr int kRadioGroupBottomMargin = 9;
constexpr int kRadioItemLeft = 8;
constexpr int kRadioItemHeight = 17;

void placeControl(QWidget* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
}

}  // namespace

TLabel::TLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
               FontStyle style)
    : QLabel(text, parent) {
  setFont(formFont(style));
  setMargin(0);
  setIndent(0);
  // A glyph may reach past its advance (italics above all); the label covers both.
  const QFontMetrics metrics = fontMetrics();
  const int width =
      std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
  placeControl(this, name, left, top, width, kTextHeight);
}

TPanel::TPanel(QWidget* parent, const char* name, int left, int top, int width, int height,
               const QString& caption)
    : QLabel(caption, parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAlignment(Qt::AlignCenter);
  setIndent(0);
  setTextInteractionFlags(Qt::NoTextInteraction);
  placeControl(this, name, left, top, width, height);
}

TButton::TButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                 const QString& caption)
    : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  placeControl(this, name, left, top, width, height);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void TButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && isEnabled() && m_regainFocus) {
    m_regainFocus = false;
    setFocus(Qt::OtherFocusReason);
  }
}

TCheckBox::TCheckBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QString& caption)
    : QCheckBox(caption, parent) {
  placeControl(this, name, left, top, width, height);
  // toggled fires once per change of state, from a click or from setChecked,
  // and not at all when the state stays the same.
  connect(this, &QCheckBox::toggled, this, [this] {
    if (OnClick) OnClick();
  });
}

TRadioGroup::TRadioGroup(QWidget* parent, const char* name, int left, int top, int width,
                         int height, int itemCount)
    : QFrame(parent), m_group(new QButtonGroup(this)) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setFocusPolicy(Qt::TabFocus);
  placeControl(this, name, left, top, width, height);
  const int pitch =
      itemCount > 0 ? (height - kRadioGroupTopMargin - kRadioGroupBottomMargin) / itemCount : 0;
  for (int index = 0; index < itemCount; ++index) {
    auto* item = new QRadioButton(this);
    item->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(index));
    item->setGeometry(kRadioItemLeft, kRadioGroupTopMargin + index * pitch,
                      width - kRadioItemLeft - 2, kRadioItemHeight);
    m_group->addButton(item, index);
    m_items.push_back(item);
  }
}

int TRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < itemCount()) {
    item(index)->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  m_group->setExclusive(false);
  for (QRadioButton* radio : m_items) radio->setChecked(false);
  m_group->setExclusive(true);
}

void TRadioGroup::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (m_items.empty()) return;
  const int selected = ItemIndex();
  item(selected >= 0 ? selected : 0)->setFocus(event->reason());
}

void setTabOrder(std::initializer_list<QWidget*> controls) {
  if (controls.size() == 0) return;
  if (auto* form = qobject_cast<TForm*>((*controls.begin())->window())) {
    form->setTabStops(std::vector<QWidget*>(controls));
  }
}

}  // namespace vcl
