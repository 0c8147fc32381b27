#include "Quellstonetest.h"

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"

// The windows carry the menu entry's icon, which the build embeds, and its name.
int QuellstoneMain() {
  vcl::Application->Initialize();
  vcl::Application->setAppId(MENU_ENTRY_ID);
  vcl::Application->useProgramIcon();
  vcl::Application->CreateForm(Form3);
  vcl::Application->CreateForm(Form1);
  vcl::Application->CreateForm(Form2);
  vcl::Application->Run();
  return 0;
}
