#include "controls.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>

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
  const int width = fontMetrics().horizontalAdvance(text);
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

void setTabOrder(std::initializer_list<QWidget*> controls) {
  std::vector<QWidget*> chain;
  for (QWidget* control : controls) {
    if (auto* group = qobject_cast<TRadioGroup*>(control)) {
      for (int index = 0; index < group->itemCount(); ++index) chain.push_back(group->item(index));
    } else {
      chain.push_back(control);
    }
  }
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace vcl
