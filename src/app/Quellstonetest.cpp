#include "Quellstonetest.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"

namespace {

// The menu entry's icon on every window, at each size the build drew from the
// SVG (the window manager picks one), and the entry's name, by which Wayland
// docks group the windows; X11 docks go by the class, "quellstone" from argv[0].
void identifyAsMenuEntry() {
  QIcon icon;
  for (QDirIterator it(QStringLiteral(":/icons")); it.hasNext();) icon.addFile(it.next());
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral(QUELLSTONE_APP_ID));
}

}  // namespace

int QuellstoneMain() {
  vcl::Application->Initialize();
  identifyAsMenuEntry();
  vcl::Application->CreateForm(Form3);
  vcl::Application->CreateForm(Form1);
  vcl::Application->CreateForm(Form2);
  vcl::Application->Run();
  return 0;
}
