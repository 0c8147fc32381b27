#include "form.h"

#include <QCloseEvent>

#include "application.h"
#include "controls.h"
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
  if (visible && focusWidget() == nullptr) focusTabStop(-1, 1);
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

// The form keeps its own tab order rather than reordering Qt's focus chain,
// which cannot move a widget ahead of one created before it in every case.
bool TForm::focusNextPrevChild(bool next) {
  // Only disabling the focused control leaves the focus on a disabled one.
  if (auto* button = qobject_cast<TButton*>(focusWidget());
      button != nullptr && !button->isEnabled()) {
    button->regainFocusWhenEnabled();
  }
  if (m_tabStops.empty()) return QWidget::focusNextPrevChild(next);
  return focusTabStop(tabStopHoldingFocus(), next ? 1 : -1);
}

int TForm::tabStopHoldingFocus() const {
  const QWidget* focus = focusWidget();
  for (std::size_t i = 0; i < m_tabStops.size(); ++i) {
    if (focus != nullptr && (m_tabStops[i] == focus || m_tabStops[i]->isAncestorOf(focus))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Moves the focus to the first stop after `from` (or before it, for a step of
// -1), going round, that is visible and enabled.
bool TForm::focusTabStop(int from, int step) {
  const int count = static_cast<int>(m_tabStops.size());
  if (from < 0 && step < 0) from = 0;
  for (int tried = 1; tried <= count; ++tried) {
    QWidget* stop =
        m_tabStops[static_cast<std::size_t>(((from + step * tried) % count + count) % count)];
    if (stop->isVisibleTo(this) && stop->isEnabled()) {
      stop->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return false;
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
