// The toolkit layer's promises that the windows rely on, through its own API
// on whichever backend the build has: when show and close handlers run, how
// check boxes and radio groups report changes, the tab order, commands and
// the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tab_order_probe.h"
#include "vcl.h"
#include "window_driver.h"

namespace {

// A hidden form that records its events.
class ProbeForm : public vcl::TForm {
 public:
  // The handlers are set in the constructor because CreateForm both builds the form and fires
  // OnCreate; set after that call, they would miss "create".
  ProbeForm() : TForm("ProbeForm") {
    OnCreate = [this] { events.push_back("create"); };
    OnShow = [this] {
      events.push_back("show");
      visibleDuringShow = Visible();
    };
    OnClose = [this] { events.push_back("close"); };
  }

  std::vector<std::string> events;
  // Starts true, so a test that expects false also fails when OnShow did not run at all.
  bool visibleDuringShow = true;
};

// Declared ahead of the class because its OnShow handler compares this variable with the form
// itself.
class VisibleForm;
VisibleForm* visibleForm = nullptr;

// A form designed visible: it shows itself when created.
class VisibleForm : public vcl::TForm {
 public:
  VisibleForm() : TForm("VisibleForm") {
    setDesignedVisible(true);
    // Holds only if CreateForm stores the new form in the variable before showing it, which show
    // handlers that reach their form through its global pointer depend on.
    OnShow = [this] { variableFilledDuringShow = (visibleForm == this); };
  }

  bool variableFilledDuringShow = false;
};

// CreateForm fills these, and they become null again when the application destroys its forms, so a
// test must create its form before using them.
ProbeForm* probeForm = nullptr;
ProbeForm* otherForm = nullptr;

using ToolkitTest = windowtest::ApplicationFixture;

// One action on a box in a known state. expectedClicks counts runs of OnClick, so it is 0 where
// code sets the state the box already has.
struct CheckBoxCase {
  const char* name;
  bool initiallyChecked;
  // The first two go through setChecked, as program code does; click goes through Click(),
  // standing for the user, and toggles the box.
  enum Action { check, uncheck, click } action;
  int expectedClicks;
  bool expectedChecked;
};

class CheckBoxTest : public windowtest::ApplicationFixture,
                     public ::testing::WithParamInterface<CheckBoxCase> {};

// The starting state is set before OnClick is attached, so that change is not counted. For a
// checked box that code unchecks, setChecked(true) runs with no handler, clicks is still 0, and
// setChecked(false) then brings it to 1.
TEST_P(CheckBoxTest, RunsOnClickOncePerChangeOfState) {
  const CheckBoxCase& c = GetParam();
  vcl::Application->CreateForm(probeForm);
  // The form given as the first argument keeps the control among its components, so the test does
  // not delete it.
  auto* box = new vcl::TCheckBox(probeForm, "CheckBox1", 8, 8, 25, 17);
  box->setChecked(c.initiallyChecked);
  int clicks = 0;
  box->OnClick = [&clicks] { ++clicks; };
  probeForm->setVisible(true);

  switch (c.action) {
    case CheckBoxCase::check: box->setChecked(true); break;
    case CheckBoxCase::uncheck: box->setChecked(false); break;
    case CheckBoxCase::click: box->Click(); break;
  }

  EXPECT_EQ(clicks, c.expectedClicks);
  EXPECT_EQ(box->Checked(), c.expectedChecked);
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Toolkit, CheckBoxTest,
    ::testing::Values(
        CheckBoxCase{"CodeChecksAnUncheckedBox", false, CheckBoxCase::check, 1, true},
        CheckBoxCase{"CodeUnchecksACheckedBox", true, CheckBoxCase::uncheck, 1, false},
        CheckBoxCase{"CodeChecksACheckedBox", true, CheckBoxCase::check, 0, true},
        CheckBoxCase{"CodeUnchecksAnUncheckedBox", false, CheckBoxCase::uncheck, 0, false},
        CheckBoxCase{"UserClicksAnUncheckedBox", false, CheckBoxCase::click, 1, true},
        CheckBoxCase{"UserClicksACheckedBox", true, CheckBoxCase::click, 1, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ToolkitTest, DisabledControlsTakeNoClick) {
  vcl::Application->CreateForm(probeForm);
  auto* button = new vcl::TButton(probeForm, "RunButton", 8, 8, 81, 33, "Run test");
  auto* box = new vcl::TCheckBox(probeForm, "CheckBox1", 8, 48, 25, 17);
  int clicks = 0;
  button->OnClick = [&clicks] { ++clicks; };
  box->OnClick = [&clicks] { ++clicks; };
  probeForm->setVisible(true);

  // This click proves that the handler is connected; without it, a count that stays put after
  // disabling would prove nothing.
  button->Click();
  EXPECT_EQ(clicks, 1);
  button->setEnabled(false);
  box->setEnabled(false);
  button->Click();
  box->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(button->Enabled());
}

TEST_F(ToolkitTest, FormShowRunsBeforeTheFormIsVisibleAndOnlyWhenHidden) {
  vcl::Application->CreateForm(probeForm);
  EXPECT_EQ(probeForm->events, std::vector<std::string>{"create"});
  EXPECT_FALSE(probeForm->Visible());

  // Of these five calls only the first and the last change a hidden form into a shown one, hence
  // two "show" entries. Hiding adds no entry, and a repeated call does nothing.
  probeForm->setVisible(true);
  probeForm->setVisible(true);
  EXPECT_TRUE(probeForm->Visible());
  EXPECT_FALSE(probeForm->visibleDuringShow);
  probeForm->setVisible(false);
  probeForm->setVisible(false);
  probeForm->setVisible(true);

  EXPECT_EQ(probeForm->events, (std::vector<std::string>{"create", "show", "show"}));
}

TEST_F(ToolkitTest, CreateFormMakesTheFirstFormMainAndShowsFormsDesignedVisible) {
  vcl::Application->CreateForm(probeForm);
  vcl::Application->CreateForm(visibleForm);

  EXPECT_EQ(vcl::Application->MainForm(), probeForm);
  EXPECT_FALSE(probeForm->Visible());
  EXPECT_TRUE(visibleForm->Visible());
  EXPECT_TRUE(visibleForm->variableFilledDuringShow);
}

TEST_F(ToolkitTest, ClosingTheMainFormEndsTheLoopAndDestroysTheForms) {
  vcl::Application->CreateForm(probeForm);
  vcl::Application->CreateForm(otherForm);
  // The posted steps run inside Run(), and what they see is kept in locals because the forms are
  // gone once Run() returns.
  ProbeForm* main = probeForm;
  bool otherClosedQuietly = false;
  bool mainVisibleMeanwhile = false;
  bool terminatedByClosing = false;
  std::string mainLastEvent;
  vcl::Application->Post([&] {
    otherForm->setVisible(true);
    // Closing a form that is not the main one hides it and runs OnClose but leaves the loop
    // running.
    otherForm->Close();
    otherClosedQuietly = !otherForm->Visible() && !vcl::Application->Terminated() &&
                         otherForm->events.back() == "close";
    // No line of this test shows the main form, so finding it visible here means that Run() did so
    // before the posted steps.
    mainVisibleMeanwhile = main->Visible();
    main->Close();
    // Reading the form after Close() relies on its destruction waiting until this callback is
    // over.
    mainLastEvent = main->events.back();
    terminatedByClosing = vcl::Application->Terminated();
  });

  vcl::Application->Run();

  EXPECT_TRUE(otherClosedQuietly);
  EXPECT_TRUE(mainVisibleMeanwhile);
  EXPECT_EQ(mainLastEvent, "close");
  EXPECT_TRUE(terminatedByClosing);
  EXPECT_EQ(probeForm, nullptr);
  EXPECT_EQ(otherForm, nullptr);
  EXPECT_EQ(vcl::Application->MainForm(), nullptr);
}

TEST_F(ToolkitTest, HaltRunsTheReplacementHandler) {
  // The fixture's handler counts the call and returns, so the test process survives to check it.
  vcl::Halt();
  EXPECT_EQ(halts(), 1);
}

TEST_F(ToolkitTest, ControlsKeepTheirDesignedNamePlaceAndTexts) {
  vcl::Application->CreateForm(probeForm);
  auto* panel = new vcl::TPanel(probeForm, "RunsPanel", 256, 296, 65, 25);
  auto* label = new vcl::TLabel(probeForm, "Label1", 32, 32, "Quellstone Probability Simulator",
                                vcl::FontStyle::Bold);
  panel->setCaption("10000");
  panel->setHint("Sampled 16.36 % ± 0.73 %");
  panel->setAccessibleName("Runs");

  EXPECT_EQ(probeForm->FindComponent("RunsPanel"), panel);
  EXPECT_EQ(probeForm->FindComponent("Label1"), label);
  EXPECT_EQ(probeForm->FindComponent("NoSuchControl"), nullptr);
  EXPECT_EQ(panel->Caption(), "10000");
  EXPECT_EQ(panel->Hint(), "Sampled 16.36 % ± 0.73 %");
  EXPECT_EQ(panel->AccessibleName(), "Runs");
  EXPECT_EQ(panel->BoundsRect(), (vcl::Rect{256, 296, 65, 25}));
  EXPECT_EQ(panel->Parent(), probeForm);
  EXPECT_EQ(label->Caption(), "Quellstone Probability Simulator");
  EXPECT_EQ(label->BoundsRect().top, 32);
  EXPECT_EQ(label->BoundsRect().height, vcl::kTextHeight);
  // A label is given no size; its width follows from the text and the font in use, so only a lower
  // limit can be checked.
  EXPECT_GT(label->BoundsRect().width, 100);
}

TEST_F(ToolkitTest, AControlHiddenOnAShownFormStaysHidden) {
  vcl::Application->CreateForm(probeForm);
  auto* panel = new vcl::TPanel(probeForm, "PercPanel", 8, 8, 65, 17);
  EXPECT_TRUE(panel->Visible());  // its own setting, though the form is hidden
  // Hidden before the form is shown, so that showing the form has the chance to override the
  // panel's own setting wrongly.
  panel->setVisible(false);
  probeForm->setVisible(true);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(ToolkitTest, FormBoundsAreItsOuterPlaceAndSize) {
  vcl::Application->CreateForm(probeForm);
  probeForm->setBounds(149, 132, 354, 262);
  probeForm->setCaption("Quellstone probability simulator");
  probeForm->setVisible(true);
  EXPECT_EQ(probeForm->Caption(), "Quellstone probability simulator");
  const vcl::Rect bounds = probeForm->BoundsRect();
  EXPECT_EQ(bounds.left, 149);
  EXPECT_EQ(bounds.top, 132);
  EXPECT_EQ(bounds.width, 354);
  EXPECT_EQ(bounds.height, 262);
  // The client area excludes the frame and title bar, whose size depends on the platform. More
  // than 200 of 262 pixels leaves them at most 61.
  EXPECT_LE(probeForm->ClientWidth(), 354);
  EXPECT_LE(probeForm->ClientHeight(), 262);
  EXPECT_GT(probeForm->ClientHeight(), 200);
}

TEST_F(ToolkitTest, RadioGroupItemsStartUnselectedAndStandLevelWithTheRows) {
  vcl::Application->CreateForm(probeForm);
  auto* group = new vcl::TRadioGroup(probeForm, "SelRadioGroup", 40, 120, 33, 265, 10);
  probeForm->setVisible(true);
  ASSERT_EQ(group->ItemCount(), 10);
  EXPECT_EQ(group->ItemIndex(), -1);

  // Rows of 17 pixels start at 136 and stand 24 apart; each item sits level with its row.
  for (int index = 0; index < 10; ++index) {
    const vcl::TRadioButton& item = group->Item(index);
    const vcl::Rect bounds = item.BoundsRect();
    const int rowCentre = 136 + 24 * index + 8;
    // Item bounds are relative to the group, so the group's top is added. For item 3 the row
    // centre is 136 + 72 + 8 = 216, so with the group at 120 the item's own centre must be 96,
    // give or take one pixel for rounding.
    const int itemCentre = group->BoundsRect().top + bounds.top + bounds.height / 2;
    EXPECT_NEAR(itemCentre, rowCentre, 1) << "item " << index;
    EXPECT_EQ(item.Name(), "SelRadioGroupItem" + std::to_string(index));
    EXPECT_EQ(item.Parent(), group);
    EXPECT_EQ(probeForm->FindComponent(item.Name()), &item);
  }

  group->Item(3).Click();
  EXPECT_EQ(group->ItemIndex(), 3);
  group->Item(9).Click();
  EXPECT_EQ(group->ItemIndex(), 9);
  EXPECT_FALSE(group->Item(3).Checked());
  // Index -1 clears the selection, returning the group to the state it starts in.
  group->setItemIndex(-1);
  EXPECT_EQ(group->ItemIndex(), -1);
  group->setItemIndex(4);
  EXPECT_EQ(group->ItemIndex(), 4);
}

TEST_F(ToolkitTest, TabMovesTheFocusInTheListedOrder) {
  vcl::Application->CreateForm(probeForm);
  // The names bind in the order of the struct's members, which is not the tab order: box, group,
  // last, disabled, first.
  const auto [first, disabled, last, group, box] = windowtest::addTabOrderProbe(probeForm);
  probeForm->setVisible(true);
  EXPECT_EQ(probeForm->ActiveControl(), box);

  // Each call moves the real focus one step, so every expectation below starts from where the
  // previous one ended.
  const auto tab = [](bool forward = true) {
    probeForm->SelectNext(forward);
    return probeForm->ActiveControl();
  };
  // With nothing selected, the group is entered at its first item. The next steps pass over the
  // disabled button and wrap from the end back to the box.
  EXPECT_EQ(tab(), &group->Item(0));
  EXPECT_EQ(tab(), last);
  EXPECT_EQ(tab(), first);
  EXPECT_EQ(tab(), box);
  EXPECT_EQ(tab(false), first);

  // The radio group is one stop: the focus comes back to its selected item.
  group->setItemIndex(2);
  EXPECT_EQ(tab(false), last);
  EXPECT_EQ(tab(false), &group->Item(2));
}

TEST_F(ToolkitTest, ACommandRunsOnlyWhileEnabledAndCopiesUnicodeText) {
  vcl::Application->CreateForm(probeForm);
  auto* copy =
      new vcl::TAction(probeForm, "CopyResultsAction", "Copy results", vcl::ShortCut::Copy);
  // The tab, the line breaks and the non-ASCII sign must all come back from the clipboard
  // unchanged.
  const std::string text = "Result\t±95 %\nChecksum\t10000\n";
  int runs = 0;
  copy->OnExecute = [&] {
    ++runs;
    vcl::Clipboard()->setAsText(text);
  };
  probeForm->setVisible(true);
  EXPECT_EQ(copy->Caption(), "Copy results");
  EXPECT_EQ(copy->shortCut(), vcl::ShortCut::Copy);
  EXPECT_EQ(probeForm->FindComponent("CopyResultsAction"), copy);

  // A known text goes in first, so that a disabled command that still wrote to the clipboard would
  // be noticed.
  vcl::Clipboard()->setAsText("untouched");
  copy->setEnabled(false);
  copy->Execute();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(vcl::Clipboard()->AsText(), "untouched");

  copy->setEnabled(true);
  copy->Execute();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(vcl::Clipboard()->AsText(), text);
}

}  // namespace
