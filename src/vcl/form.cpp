// What every backend's forms share: the components a form owns, showing with
// OnShow first, closing, and moving the focus along the tab order.
#include "form.h"

#include "application.h"

namespace vcl {

// Newest first, so that a radio group's items go before their group, and every
// control before the window it stands in.
TForm::~TForm() {
  while (!m_components.empty()) m_components.pop_back();
}

void TForm::insertComponent(TComponent* component) { m_components.emplace_back(component); }

TComponent* TForm::FindComponent(std::string_view name) const {
  for (const auto& component : m_components) {
    if (component->Name() == name) return component.get();
  }
  return nullptr;
}

void TForm::setVisible(bool visible) {
  if (visible == Visible() || m_showing) {
    TControl::setVisible(visible);
    return;
  }
  if (visible && OnShow) {
    m_showing = true;
    OnShow();
    m_showing = false;
  }
  TControl::setVisible(visible);
  if (visible && ActiveControl() == nullptr) focusTabStop(-1, 1);
}

void TForm::Close() {
  if (OnClose) OnClose();
  setVisible(false);
  if (Application->MainForm() == this) Application->Terminate();
}

bool TForm::SelectNext(bool forward) {
  return focusTabStop(tabStopHoldingFocus(), forward ? 1 : -1);
}

int TForm::tabStopHoldingFocus() const {
  const TControl* focus = ActiveControl();
  if (focus == nullptr) return -1;
  for (std::size_t i = 0; i < m_tabOrder.size(); ++i) {
    if (m_tabOrder[i] == focus || m_tabOrder[i] == focus->Parent()) return static_cast<int>(i);
  }
  return -1;
}

// Moves the focus to the first stop after `from` (or before it, for a step of
// -1), going round, that can take it.
bool TForm::focusTabStop(int from, int step) {
  const int count = static_cast<int>(m_tabOrder.size());
  if (from < 0 && step < 0) from = 0;
  for (int tried = 1; tried <= count; ++tried) {
    TControl* stop =
        m_tabOrder[static_cast<std::size_t>(((from + step * tried) % count + count) % count)];
    if (stop->CanFocus()) {
      stop->SetFocus();
      return true;
    }
  }
  return false;
}

}  // namespace vcl
