// The three windows on the plain Windows API, where their promises rest on
// Windows' own behaviour: real key presses through the system's input queue,
// the designed font and the room each text needs, push buttons that are never
// a default button, tooltips of the common controls, and the clipboard's
// Unicode text with Windows' line ends.
#include <windows.h>
//
#include <commctrl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Quellstone_start.h"
#include "Quellstone_stratbomb.h"
#include "Quellstone_test.h"
#include "peer.h"
#include "text.h"
#include "window_driver.h"

using vcl::win32::hwndOf;
using Names = std::vector<std::string>;

namespace {

// How long a window shown may take to get the foreground.
constexpr ULONGLONG kForegroundWaitMs = 20000;

// The keys, pressed and released in turn through the system's input queue,
// as a keyboard sends them; each modifier held down around the key.
void pressKey(WORD key, std::initializer_list<WORD> modifiers = {}, bool extended = false) {
  std::vector<INPUT> inputs;
  const auto add = [&inputs](WORD code, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  for (WORD modifier : modifiers) add(modifier, 0);
  add(key, extended ? KEYEVENTF_EXTENDEDKEY : 0);
  add(key, KEYEVENTF_KEYUP | (extended ? KEYEVENTF_EXTENDEDKEY : 0));
  for (WORD modifier : modifiers) add(modifier, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // The input queue hands the keys over as the loop asks for messages.
  for (int i = 0; i < 20; ++i) {
    Sleep(5);
    vcl::Application->ProcessMessages();
  }
}

std::wstring rawClipboard() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

LOGFONTW fontOf(HWND hwnd) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// How wide the control's text is in the control's own font.
int textWidth(HWND hwnd, const std::wstring& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return extent.cx;
}

// The tooltip window the form's controls share.
HWND toolTipOf(HWND form) {
  struct Search {
    HWND form;
    HWND found;
  } search{form, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == s->form) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string toolTipText(HWND toolTip, HWND form, HWND control) {
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(toolTip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return vcl::win32::narrow(text);
}

// The three windows as start-up creates them, one of them shown alone and in
// the foreground, as a user's click leaves it.
class Win32WindowTest : public windowtest::ApplicationFixture {
 protected:
  void SetUp() override {
    ApplicationFixture::SetUp();
    vcl::Application->CreateForm(Form3);
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
  }
  void TearDown() override {
    ApplicationFixture::TearDown();
    airCombatState = {};
    bombardmentState = {};
  }

  static vcl::TForm* show(vcl::TForm* form) {
    Form3->setVisible(true);  // hides both simulator windows
    if (form != Form3) {
      Form3->setVisible(false);
      form->setVisible(true);
    }
    // Under Wine without a window manager, the X server's focus events of the
    // windows just hidden arrive late and may take the foreground away again;
    // on a busy machine later still.
    const ULONGLONG until = GetTickCount64() + kForegroundWaitMs;
    while (GetForegroundWindow() != hwndOf(*form) && GetTickCount64() < until) {
      SetForegroundWindow(hwndOf(*form));
      Sleep(10);
      vcl::Application->ProcessMessages();
    }
    return form;
  }
};

struct KeyCase {
  const char* name;
  WORD key;
  bool extended;
};

class KeysPressAFocusedButton : public Win32WindowTest,
                                public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysPressAFocusedButton, AndItKeepsTheFocus) {
  const KeyCase& c = GetParam();
  const struct {
    vcl::TForm* (*form)();
    const char* button;
    const char* watched;
  } targets[] = {
      {[]() -> vcl::TForm* { return Form1; }, "RunButton", "ACheckPanel"},
      {[]() -> vcl::TForm* { return Form1; }, "Button3", "CombatValuePanel"},
      {[]() -> vcl::TForm* { return Form2; }, "Button1", "BPdestrPaneltotal"},
      {[]() -> vcl::TForm* { return Form2; }, "Button3", "RunPanel"},
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target.button);
    vcl::TForm* form = show(target.form());
    auto* button = windowtest::find<vcl::TButton>(form, target.button);
    ASSERT_NE(button, nullptr);
    button->SetFocus();
    const std::string before = windowtest::caption(form, target.watched);

    pressKey(c.key, {}, c.extended);

    EXPECT_NE(windowtest::caption(form, target.watched), before);
    EXPECT_EQ(form->ActiveControl(), button);
    EXPECT_EQ(GetWindowLongW(hwndOf(*button), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  }
}

INSTANTIATE_TEST_SUITE_P(Win32Window, KeysPressAFocusedButton,
                         ::testing::Values(KeyCase{"Return", VK_RETURN, false},
                                           KeyCase{"Enter", VK_RETURN, true},
                                           KeyCase{"Space", VK_SPACE, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Win32WindowTest, ExitPressedByTheKeyboardHaltsTheProgram) {
  show(Form3);
  Form3->Button3->SetFocus();
  pressKey(VK_RETURN);
  EXPECT_EQ(halts(), 1);
}

// With no default button, Return on a check box or a radio item presses nothing.
TEST_F(Win32WindowTest, ReturnElsewherePressesNothing) {
  show(Form2);
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
           Form2->row(3).InCheckBox, &Form2->SelRadioGroup->Item(0)}) {
    SCOPED_TRACE(control->Name());
    control->SetFocus();
    const std::string before = windowtest::caption(Form2, "BPdestrPaneltotal");
    pressKey(VK_RETURN);
    EXPECT_EQ(windowtest::caption(Form2, "BPdestrPaneltotal"), before);
    EXPECT_FALSE(Form2->row(3).InCheckBox->Checked());
    EXPECT_EQ(Form2->SelRadioGroup->ItemIndex(), -1);
  }
}

TEST_F(Win32WindowTest, TabKeysFollowTheTabOrder) {
  show(Form1);
  Names forward;
  for (int i = 0; i < 14; ++i) {
    forward.push_back(Form1->ActiveControl() != nullptr ? Form1->ActiveControl()->Name() : "-");
    pressKey(VK_TAB);
  }
  EXPECT_EQ(forward, (Names{"RunButton", "CheckBox1", "BounceCheckBox", "Button1", "Button3",
                            "Button4", "Button5", "ActBomberCheckBox", "CheckBox3", "CheckBox4",
                            "CheckBox5", "Button2", "Button6", "RunButton"}));
  // Back from the second stop to the first, and round to the last.
  pressKey(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(Form1->ActiveControl(), Form1->RunButton);
  pressKey(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(Form1->ActiveControl(), Form1->Button6);
}

// The arrows move within the radio group, selecting as they go, and go round.
TEST_F(Win32WindowTest, ArrowKeysSelectWithinTheRadioGroup) {
  show(Form2);
  Form2->SelRadioGroup->SetFocus();
  pressKey(VK_DOWN);
  EXPECT_EQ(Form2->SelRadioGroup->ItemIndex(), 1);
  pressKey(VK_RIGHT);
  EXPECT_EQ(Form2->SelRadioGroup->ItemIndex(), 2);
  pressKey(VK_UP);
  pressKey(VK_UP);
  pressKey(VK_UP);
  EXPECT_EQ(Form2->SelRadioGroup->ItemIndex(), 9);
  EXPECT_EQ(Form2->ActiveControl(), &Form2->SelRadioGroup->Item(9));
}

TEST_F(Win32WindowTest, CtrlCCopiesUnicodeTextWithWindowsLineEnds) {
  show(Form2);
  Form2->Button1->Click();
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();

  pressKey('C', {VK_CONTROL});

  const std::wstring copied = rawClipboard();
  EXPECT_EQ(copied.find(L"Quellstone Simulator: strategic bombardment\r\n"), 0u);
  EXPECT_NE(copied.find(L"\t\u00B195 %\t"), std::wstring::npos);
  EXPECT_EQ(copied.find(L"\n"), copied.find(L"\r\n") + 1);
  EXPECT_EQ(vcl::win32::narrow(vcl::win32::withoutCr(copied)), windowtest::copyResults(Form2));
}

// Every control in the designed face, "MS Sans Serif" 11 pixels high at 96 DPI,
// bold or italic where designed; and every text with the room it needs.
TEST_F(Win32WindowTest, ControlsHaveTheDesignedFontAndRoomForTheirText) {
  for (vcl::TForm* form : std::initializer_list<vcl::TForm*>{Form1, Form2, Form3}) {
    show(form);
    const UINT dpi = GetDpiForWindow(hwndOf(*form));
    for (const auto& component : form->Components()) {
      const auto* control = dynamic_cast<const vcl::TControl*>(component.get());
      if (control == nullptr) continue;
      SCOPED_TRACE(form->Name() + "." + control->Name());
      HWND hwnd = hwndOf(*control);
      const LOGFONTW font = fontOf(hwnd);
      EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
      EXPECT_EQ(font.lfHeight, -MulDiv(11, static_cast<int>(dpi), 96));
      const std::wstring text = vcl::win32::widen(control->Caption());
      if (text.empty()) continue;
      RECT client{};
      GetClientRect(hwnd, &client);
      int room = client.right;
      if (dynamic_cast<const vcl::TButton*>(control) != nullptr) {
        room -= 2 * GetSystemMetrics(SM_CXEDGE);
      } else if (dynamic_cast<const vcl::TCheckBox*>(control) != nullptr) {
        room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
      }
      EXPECT_LE(textWidth(hwnd, text), room) << vcl::win32::narrow(text);
    }
  }
  EXPECT_EQ(fontOf(hwndOf(*Form3->Label1)).lfWeight, FW_BOLD);
  EXPECT_TRUE(fontOf(hwndOf(*Form3->Label2)).lfItalic);
  EXPECT_FALSE(fontOf(hwndOf(*Form3->Button1)).lfItalic);
}

// A result panel's hint is its tooltip, from the common controls.
TEST_F(Win32WindowTest, ResultPanelsShowTheirHintAsATooltip) {
  show(Form1);
  Form1->RunButton->Click();
  HWND toolTip = toolTipOf(hwndOf(*Form1));
  ASSERT_NE(toolTip, nullptr);
  for (vcl::TPanel* panel : {Form1->AX2Panel, Form1->DCPanel, Form1->ACheckPanel}) {
    SCOPED_TRACE(panel->Name());
    ASSERT_NE(panel->Hint(), "");
    EXPECT_EQ(toolTipText(toolTip, hwndOf(*Form1), hwndOf(*panel)), panel->Hint());
  }
  Form1->Button5->Click();  // a new run count clears the series and its tooltips
  EXPECT_EQ(toolTipText(toolTip, hwndOf(*Form1), hwndOf(*Form1->AX2Panel)), "");
}

}  // namespace
