#include "form.h"

#include <QCloseEvent>

#include "application.h"
#include "font.h"

namespace vcl {

TForm::TForm(const char* name) {
  setObjectName(QString::fromLatin1(name));
  setFont(formFont());
}

void TForm::setBounds(int left, int top, int outerWidth, int outerHeight) {
  m_outerSize = QSize(outerWidth, outerHeight);
  m_frameFitted = false;
  move(left, top);
  resize(m_outerSize);
  fitOuterSizeToFrame();
}

void TForm::setVisible(bool visible) {
  if (visible == isVisible() || m_showing) {
    QWidget::setVisible(visible);
    return;
  }
  if (visible && OnShow) {
    m_showing = true;
    OnShow();
    m_showing = false;
  }
  QWidget::setVisible(visible);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (OnClose) OnClose();
  event->accept();
  if (Application->MainForm() == this) Application->Terminate();
}

bool TForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Show) fitOuterSizeToFrame();
  return handled;
}

// A window manager reports its frame only once the window is mapped; from then
// on the client area is the designed outer size less the frame.
void TForm::fitOuterSizeToFrame() {
  if (m_frameFitted || m_outerSize.isEmpty() || !isVisible()) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() <= 0 && frame.height() <= 0) return;
  m_frameFitted = true;
  resize(m_outerSize - frame);
}

}  // namespace vcl
