// The program's start-up and its start window, driven as a user drives them:
// which window is visible when, what the buttons open, and how the program ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"
#include "Quellstonetest.h"
#include "window_driver.h"

namespace {

using StartWindowTest = windowtest::ApplicationFixture;

// Starts the program as main() does and plays `user` inside its message loop
// once the start window is up; the loop then ends if the user did not end it.
int runProgram(const std::function<void()>& user) {
  vcl::Application->Post([&user] {
    user();
    if (!vcl::Application->Terminated()) vcl::Application->Terminate();
  });
  return QuellstoneMain();
}

TEST_F(StartWindowTest, StartUpLeavesTheStartWindowAloneWithTheBombardmentDefaultsApplied) {
  const int exitCode = runProgram([] {
    EXPECT_EQ(vcl::Application->MainForm(), Form3);
    EXPECT_TRUE(Form3->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
    // The bombardment window showed itself with its defaults when it was
    // created, and was hidden again before the start window appeared.
    EXPECT_EQ(Form2->RunPanel->Caption(), "10000");
    EXPECT_TRUE(Form2->FacDesCheckBox->Checked());
    EXPECT_TRUE(Form2->InclFacCheckBox->Checked());
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(halts(), 0);
}

TEST_F(StartWindowTest, StartWindowIsLaidOutAsDesigned) {
  runProgram([] {
    EXPECT_EQ(Form3->Caption(), "Quellstone probability simulator");
    EXPECT_EQ(Form3->Label1->Caption(), "Quellstone Probability Simulator");
    EXPECT_EQ(Form3->Label1->BoundsRect().left, 32);
    EXPECT_EQ(Form3->Label1->BoundsRect().top, 32);
    // The version line has two blanks on each side of its hyphen.
    EXPECT_NE(Form3->Label2->Caption().find("1.0  -  "), std::string::npos);
    EXPECT_EQ(Form3->Label2->BoundsRect().left, 120);
    EXPECT_EQ(Form3->Label2->BoundsRect().top, 64);
    EXPECT_TRUE(windowtest::controlsOutside(Form3).empty());

    const struct {
      vcl::TButton* button;
      vcl::Rect bounds;
      const char* text;
    } buttons[] = {
        {Form3->Button1, {32, 136, 129, 25}, "Air Combat - one vs. one"},
        {Form3->Button2, {184, 136, 129, 25}, "Strategic Bombardment"},
        {Form3->Button3, {136, 176, 75, 25}, "Exit"},
    };
    for (const auto& expected : buttons) {
      EXPECT_EQ(expected.button->BoundsRect(), expected.bounds) << expected.text;
      EXPECT_EQ(expected.button->Caption(), expected.text);
    }
    EXPECT_EQ(windowtest::tabStops(Form3, 4),
              (std::vector<std::string>{"Button1", "Button2", "Button3", "Button1"}));
  });
}

struct SimulatorButton {
  const char* button;
  vcl::TForm* (*window)();  // read once the program has created the windows
  const char* caption;
};

class SimulatorButtonTest : public windowtest::ApplicationFixture,
                            public ::testing::WithParamInterface<SimulatorButton> {};

TEST_P(SimulatorButtonTest, ReplacesTheStartWindowForGood) {
  const SimulatorButton& c = GetParam();
  int haltsOnClose = -1;
  const int exitCode = runProgram([&] {
    windowtest::click(Form3, c.button);
    vcl::TForm* simulator = c.window();

    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(simulator->Visible());
    EXPECT_EQ(Form1->Visible(), simulator == Form1);
    EXPECT_EQ(Form2->Visible(), simulator == Form2);
    EXPECT_EQ(simulator->Caption(), c.caption);
    EXPECT_EQ(halts(), 0);

    simulator->Close();
    haltsOnClose = halts();
    EXPECT_FALSE(Form3->Visible());
  });
  EXPECT_EQ(haltsOnClose, 1);
  EXPECT_EQ(exitCode, 0);
}

vcl::TForm* airCombatWindow() { return Form1; }
vcl::TForm* bombardmentWindow() { return Form2; }

INSTANTIATE_TEST_SUITE_P(StartWindow, SimulatorButtonTest,
                         ::testing::Values(SimulatorButton{"Button1", airCombatWindow,
                                                           "Quellstone - Air combat simulator"},
                                           SimulatorButton{"Button2", bombardmentWindow,
                                                           "Quellstone Strategic Bombardment"}),
                         [](const auto& testCase) { return std::string(testCase.param.button); });

TEST_F(StartWindowTest, AirCombatWindowOpensWithItsDefaults) {
  runProgram([] {
    EXPECT_FALSE(Form1->RunButton->Enabled());
    windowtest::click(Form3, "Button1");
    EXPECT_TRUE(Form1->RunButton->Enabled());
    EXPECT_EQ(Form1->RunsPanel->Caption(), "10000");
  });
}

TEST_F(StartWindowTest, BombardmentWindowOpensWithItsDefaultsAgain) {
  runProgram([] {
    Form2->Button3->Click();
    Form2->InclFacCheckBox->setChecked(false);
    EXPECT_EQ(Form2->RunPanel->Caption(), "100000");

    windowtest::click(Form3, "Button2");

    EXPECT_EQ(Form2->RunPanel->Caption(), "10000");
    EXPECT_TRUE(Form2->InclFacCheckBox->Checked());
  });
}

TEST_F(StartWindowTest, ExitHaltsTheProgram) {
  runProgram([this] {
    windowtest::click(Form3, "Button3");
    EXPECT_EQ(halts(), 1);
  });
}

TEST_F(StartWindowTest, ClosingTheStartWindowEndsTheProgram) {
  bool endedByClosing = false;
  const int exitCode = runProgram([&endedByClosing] {
    Form3->Close();
    endedByClosing = vcl::Application->Terminated();
  });
  EXPECT_TRUE(endedByClosing);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(halts(), 0);
  EXPECT_EQ(Form3, nullptr);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Form2, nullptr);
}

}  // namespace
