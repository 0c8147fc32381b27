#include "form.h"

#include <QCloseEvent>
#include <memory>

#include "peer.h"
#include "qt_font.h"
#include "widgets.h"

namespace vcl {

namespace qt {

FormWindow::FormWindow(TForm& form) : m_form(form) { setFont(formFont()); }

void FormWindow::setOuterBounds(int left, int top, int outerWidth, int outerHeight) {
  m_outerSize = QSize(outerWidth, outerHeight);
  m_frameFitted = false;
  move(left, top);
  resize(m_outerSize);
  fitOuterSizeToFrame();
}

// The form hides itself, so Qt's own closing has nothing left to do.
void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  m_form.Close();
}

bool FormWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Show) fitOuterSizeToFrame();
  return handled;
}

// The form keeps its own tab order rather than reordering Qt's focus chain,
// which cannot move a widget ahead of one created before it in every case.
bool FormWindow::focusNextPrevChild(bool next) {
  // Only disabling the focused control leaves the focus on a disabled one.
  if (auto* button = dynamic_cast<PushButton*>(focusWidget());
      button != nullptr && !button->isEnabled()) {
    button->regainFocusWhenEnabled();
  }
  if (m_form.TabOrder().empty()) return QWidget::focusNextPrevChild(next);
  return m_form.SelectNext(next);
}

// A window manager reports its frame only once the window is mapped; from then
// on the client area is the designed outer size less the frame.
void FormWindow::fitOuterSizeToFrame() {
  if (m_frameFitted || m_outerSize.isEmpty() || !isVisible()) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() <= 0 && frame.height() <= 0) return;
  m_frameFitted = true;
  resize(m_outerSize - frame);
}

namespace {

class FormPeer : public Peer {
 public:
  explicit FormPeer(FormWindow* window) : Peer(window), m_window(window) {}

  QString text() const override { return m_window->windowTitle(); }
  void setText(const QString& text) override { m_window->setWindowTitle(text); }

 private:
  FormWindow* m_window;
};

}  // namespace
}  // namespace qt

TForm::TForm(std::string_view name)
    : TControl(nullptr, nullptr, name, std::make_unique<qt::FormPeer>(new qt::FormWindow(*this))) {}

void TForm::setBounds(int left, int top, int outerWidth, int outerHeight) {
  static_cast<qt::FormWindow*>(qt::widgetOf(*this))
      ->setOuterBounds(left, top, outerWidth, outerHeight);
}

int TForm::ClientWidth() const { return qt::widgetOf(*this)->width(); }
int TForm::ClientHeight() const { return qt::widgetOf(*this)->height(); }

TControl* TForm::ActiveControl() const {
  const QWidget* focus = qt::widgetOf(*this)->focusWidget();
  if (focus == nullptr) return nullptr;
  for (const auto& component : m_components) {
    auto* control = dynamic_cast<TControl*>(component.get());
    if (control != nullptr && qt::widgetOf(*control) == focus) return control;
  }
  return nullptr;
}

}  // namespace vcl
