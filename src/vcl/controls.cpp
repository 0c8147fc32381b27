#include "controls.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>
#include <utility>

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

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  // A held key presses once, as a held Space does.
  if (!event->isAutoRepeat()) click();
  event->accept();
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

bool TCheckBox::hitButton(const QPoint& pos) const {
  return text().isEmpty() ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

TRadioGroup::TRadioGroup(QWidget* parent, const char* name, int left, int top, int width,
                         int height, int itemCount)
    : QFrame(parent), m_group(new QButtonGroup(this)) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setFocusPolicy(Qt::TabFocus);
  placeControl(this, name, left, top, width, height);
  m_pitch =
      itemCount > 0 ? (height - kRadioGroupTopMargin - kRadioGroupBottomMargin) / itemCount : 0;
  for (int index = 0; index < itemCount; ++index) {
    auto* item = new QRadioButton(this);
    item->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(index));
    item->setGeometry(kRadioItemLeft, kRadioGroupTopMargin + index * m_pitch,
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

// A click an item leaves to the group (outside its indicator) arrives here too.
void TRadioGroup::mousePressEvent(QMouseEvent* event) {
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
void TRadioGroup::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(m_pressedItem, -1);
  if (pressed < 0) {
    QFrame::mouseReleaseEvent(event);
    return;
  }
  item(pressed)->setDown(false);
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) == pressed) {
    item(pressed)->click();
  }
  event->accept();
}

// The strips lie one pitch apart, each centred on its item.
int TRadioGroup::itemAt(QPoint pos) const {
  if (!rect().contains(pos) || m_pitch <= 0) return -1;
  const int firstStripTop = kRadioGroupTopMargin - (m_pitch - kRadioItemHeight) / 2;
  if (pos.y() < firstStripTop) return -1;
  const int index = (pos.y() - firstStripTop) / m_pitch;
  return index < itemCount() ? index : -1;
}

void setTabOrder(std::initializer_list<QWidget*> controls) {
  if (controls.size() == 0) return;
  if (auto* form = qobject_cast<TForm*>((*controls.begin())->window())) {
    form->setTabStops(std::vector<QWidget*>(controls));
  }
}

}  // namespace vcl
