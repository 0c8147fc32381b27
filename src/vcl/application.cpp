#include "application.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdlib>
#include <utility>

#include "font.h"
#include "form.h"

namespace vcl {

namespace {

TApplication theApplication;

void haltProgram() {
  Application->Shutdown();
  std::exit(0);
}

std::function<void()>& haltHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() { Shutdown(); }

void TApplication::Initialize() {
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char programName[] = "quellstone";
    static char* argv[] = {programName, nullptr};
    m_ownedQtApp = std::make_unique<QApplication>(argc, argv);
  }
  // The program ends only through the main form or Halt, never because the
  // last visible window went away (a simulator window replaces the start window).
  QApplication::setQuitOnLastWindowClosed(false);
  // One style everywhere keeps the designed pixel layout free of a desktop
  // theme's wider margins.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(formFont());
}

void TApplication::adoptForm(TForm* form, std::function<void()> clearVariable) {
  m_forms.push_back({form, std::move(clearVariable)});
  if (m_mainForm == nullptr) m_mainForm = form;
  if (form->OnCreate) form->OnCreate();
  if (form->designedVisible()) form->setVisible(true);
}

void TApplication::Run() {
  if (m_mainForm != nullptr) {
    m_mainForm->setVisible(true);
    if (!m_terminated) QApplication::exec();
  }
  Shutdown();
}

void TApplication::Terminate() {
  m_terminated = true;
  QCoreApplication::exit(0);
}

void TApplication::DestroyForms() {
  while (!m_forms.empty()) {
    OwnedForm owned = std::move(m_forms.back());
    m_forms.pop_back();
    owned.clearVariable();
    delete owned.form;
  }
  m_mainForm = nullptr;
  m_terminated = false;
}

void TApplication::Shutdown() {
  DestroyForms();
  m_ownedQtApp.reset();
}

void Halt() {
  if (haltHandler()) {
    haltHandler()();
  } else {
    haltProgram();
  }
}

void setHaltHandler(std::function<void()> handler) { haltHandler() = std::move(handler); }

}  // namespace vcl
