#include "Quellstonetest.h"

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"

int QuellstoneMain() {
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form3);
  vcl::Application->CreateForm(Form1);
  vcl::Application->CreateForm(Form2);
  vcl::Application->Run();
  return 0;
}
