#include "application.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

#include "peer.h"
#include "qt_font.h"

namespace vcl {

// The Qt application, when Initialize had to create it.
class ApplicationPeer {
 public:
  std::unique_ptr<QApplication> ownedApp;
};

TApplication::TApplication() : m_peer(std::make_unique<ApplicationPeer>()) {}

TApplication::~TApplication() { Shutdown(); }

void TApplication::Initialize() {
  if (QCoreApplication::instance() == nullptr) {
    // The program reads no command line, so Qt sees none.
    static int argc = 1;
    static char programName[] = "quellstone";
    static char* argv[] = {programName, nullptr};
    m_peer->ownedApp = std::make_unique<QApplication>(argc, argv);
  }
  // The program ends only through the main form or Halt, never because the
  // last visible window went away (a simulator window replaces the start window).
  QApplication::setQuitOnLastWindowClosed(false);
  // One style everywhere keeps the designed pixel layout free of a desktop
  // theme's wider margins.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(qt::formFont());
}

// Wayland docks group windows by the desktop entry's name; X11 docks go by the
// class, "quellstone" from argv[0].
void TApplication::setAppId(std::string_view id) {
  QGuiApplication::setDesktopFileName(qt::toQString(id));
}

// Each size the build drew; the window manager picks one.
void TApplication::useProgramIcon() {
  QIcon icon;
  for (QDirIterator it(QStringLiteral(":/icons")); it.hasNext();) icon.addFile(it.next());
  QApplication::setWindowIcon(icon);
}

void TApplication::runMessageLoop() { QApplication::exec(); }

void TApplication::quitMessageLoop() { QCoreApplication::exit(0); }

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::Post(std::function<void()> call) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(call));
}

void TApplication::Shutdown() {
  DestroyForms();
  m_peer->ownedApp.reset();
}

}  // namespace vcl
