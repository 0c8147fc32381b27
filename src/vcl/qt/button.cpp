/*
 * Builds push buttons that answer Return and win back a focus lost through being disabled, and the
 * peer that check boxes and radio buttons share with them. Mouse, keys and Click() end in the
 * clicked signal, which runs OnClick. The focus returns in two steps: the form window sets a flag
 * as the focus leaves a disabled button, and changeEvent acts on it at the next enabling.
 */
#include "button.h"

#include <QKeyEvent>
#include <memory>

#include "form.h"
#include "peer.h"
#include "widgets.h"

namespace vcl {

namespace qt {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
}

void PushButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  // The event comes for disabling as well, hence the isEnabled test; clearing the flag first makes
  // each loss of focus count once.
  if (event->type() == QEvent::EnabledChange && isEnabled() && m_regainFocus) {
    m_regainFocus = false;
    setFocus(Qt::OtherFocusReason);
  }
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Return still goes
  // to Qt's own handling.
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  // A held key presses once, as a held Space does.
  if (!event->isAutoRepeat()) click();
  // Accepted for repeats too, or they would travel on to the parent widget.
  event->accept();
}

namespace {

class ButtonPeer : public Peer {
 public:
  explicit ButtonPeer(QAbstractButton* button) : Peer(button), m_button(button) {}

  QString text() const override { return m_button->text(); }
  void setText(const QString& text) override { m_button->setText(text); }

 private:
  QAbstractButton* m_button;
};

}  // namespace

std::unique_ptr<Peer> makeButtonPeer(QAbstractButton* button, int left, int top, int width,
                                     int height) {
  button->setGeometry(left, top, width, height);
  return std::make_unique<ButtonPeer>(button);
}

}  // namespace qt

TButton::TButton(TForm* owner, std::string_view name, int left, int top, int width, int height,
                 std::string_view caption)
    : TControl(owner, owner, name,
               qt::makeButtonPeer(new qt::PushButton(qt::toQString(caption), qt::widgetOf(*owner)),
                                  left, top, width, height)) {
  auto* button = static_cast<QPushButton*>(qt::widgetOf(*this));
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    if (OnClick) OnClick();
  });
}

void TButton::Click() { static_cast<QPushButton*>(qt::widgetOf(*this))->click(); }

}  // namespace vcl
