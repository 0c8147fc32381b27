// The window tests' program-wide set-up: the platform's windowing starts once,
// before the first test, and stops after the last, while the test program's
// own objects are still alive.
#include <gtest/gtest.h>

#include "application.h"

namespace {

class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vcl::Application->Initialize(); }
  void TearDown() override { vcl::Application->Shutdown(); }
};

[[maybe_unused]] const ::testing::Environment* const toolkitEnvironment =
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace
