// What every backend's application shares: the forms it owns, the main form,
// the message loop's start and end, and Halt.
#include "application.h"

#include <cstdlib>
#include <utility>

#include "form.h"

namespace vcl {

namespace {

TApplication theApplication;

std::function<void()>& haltHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

TApplication* const Application = &theApplication;

void TApplication::adoptForm(TForm* form, std::function<void()> clearVariable) {
  m_forms.push_back({form, std::move(clearVariable)});
  // Set before OnCreate and the first showing, so the form's handlers already find it as MainForm.
  if (m_mainForm == nullptr) m_mainForm = form;
  if (form->OnCreate) form->OnCreate();
  if (form->designedVisible()) form->setVisible(true);
}

void TApplication::Run() {
  if (m_mainForm != nullptr) {
    m_mainForm->setVisible(true);
    // A handler may have called Terminate before the loop starts; the loop is then never entered.
    if (!m_terminated) runMessageLoop();
  }
  Shutdown();
}

void TApplication::Terminate() {
  m_terminated = true;
  quitMessageLoop();
}

void TApplication::DestroyForms() {
  while (!m_forms.empty()) {
    // The entry leaves the list and the variable becomes null before the delete, so code that runs
    // during the form's destruction finds neither.
    OwnedForm owned = std::move(m_forms.back());
    m_forms.pop_back();
    owned.clearVariable();
    delete owned.form;
  }
  m_mainForm = nullptr;
  m_terminated = false;
}

void Halt() {
  // With a handler set, Halt returns to its caller and the forms stay alive.
  if (haltHandler()) {
    haltHandler()();
    return;
  }
  Application->Shutdown();
  std::exit(0);
}

void setHaltHandler(std::function<void()> handler) { haltHandler() = std::move(handler); }

}  // namespace vcl
