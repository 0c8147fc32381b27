// The application on Windows: the common controls and COM for the process,
// the message loop with the keys every form shares, calls posted to the loop,
// the icon and the program's id.
#include "application.h"

#include <windows.h>
//
#include <commctrl.h>
#include <objbase.h>
#include <shobjidl.h>

#include <deque>
#include <utility>

#include "action.h"
#include "button.h"
#include "form.h"
#include "form_window.h"
#include "peer.h"
#include "radio_group.h"
#include "text.h"

namespace vcl {

class ApplicationPeer {
 public:
  HWND window = nullptr;
  std::deque<std::function<void()>> posted;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

namespace {

constexpr wchar_t kApplicationClass[] = L"QuellstoneApplication";
constexpr UINT kRunPosted = WM_APP + 1;

ApplicationPeer* thePeer = nullptr;
// Quitting a loop that does not run would end the next one at once.
bool loopRunning = false;

void runPosted() {
  while (thePeer != nullptr && !thePeer->posted.empty()) {
    std::function<void()> call = std::move(thePeer->posted.front());
    thePeer->posted.pop_front();
    call();
  }
}

LRESULT CALLBACK applicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPosted) {
    runPosted();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND createApplicationWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = applicationProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, kApplicationClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

bool keyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Shows focus rectangles from now on, as after any use of the keyboard.
void showFocusCues(HWND form) {
  SendMessageW(form, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// The arrow keys move within a radio group, selecting as they go, round from
// the last item to the first.
bool moveWithinRadioGroup(TControl& focused, WPARAM key) {
  auto* item = dynamic_cast<TRadioButton*>(&focused);
  if (item == nullptr) return false;
  auto& group = static_cast<TRadioGroup&>(*item->Parent());
  int index = 0;
  while (&group.Item(index) != item) ++index;
  const int step = key == VK_DOWN || key == VK_RIGHT ? 1 : -1;
  const int next = (index + step + group.ItemCount()) % group.ItemCount();
  group.Item(next).SetFocus();
  group.Item(next).Click();
  return true;
}

// The keys every form takes the same way, whichever control has the focus:
// Tab and Shift+Tab along the form's tab order, Return and Enter on a
// focused push button, the arrows in a radio group, and the shortcuts of
// the form's commands. A held key acts once.
bool handleFormKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  win32::FormPeer* form = win32::FormPeer::ofWindow(GetAncestor(message.hwnd, GA_ROOT));
  if (form == nullptr) return false;
  const bool repeated = (message.lParam & (1L << 30)) != 0;
  const bool ctrl = keyDown(VK_CONTROL), shift = keyDown(VK_SHIFT), alt = keyDown(VK_MENU);
  Peer* focusedPeer = Peer::of(GetFocus());
  TControl* focused = focusedPeer != nullptr ? &focusedPeer->control() : nullptr;
  switch (message.wParam) {
    case VK_TAB:
      if (ctrl || alt) return false;
      form->form().SelectNext(!shift);
      showFocusCues(form->hwnd());
      return true;
    case VK_RETURN:
      if (ctrl || alt || shift) return false;
      if (auto* button = dynamic_cast<TButton*>(focused)) {
        if (!repeated) button->Click();
        return true;
      }
      return false;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
      if (focused == nullptr || ctrl || alt || !moveWithinRadioGroup(*focused, message.wParam)) {
        return false;
      }
      showFocusCues(form->hwnd());
      return true;
    case 'C':
      if (!ctrl || alt || shift) return false;
      for (const auto& component : form->form().Components()) {
        auto* action = dynamic_cast<TAction*>(component.get());
        if (action != nullptr && action->shortCut() == ShortCut::Copy) {
          if (!repeated) action->Execute();
          return true;
        }
      }
      return false;
    default: return false;
  }
}

void dispatch(const MSG& message) {
  if (handleFormKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void applyIcon(HWND form, const ApplicationPeer& peer) {
  if (peer.bigIcon != nullptr) {
    SendMessageW(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(peer.bigIcon));
  }
  if (peer.smallIcon != nullptr) {
    SendMessageW(form, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(peer.smallIcon));
  }
}

}  // namespace

namespace win32 {

HWND applicationWindow() { return thePeer != nullptr ? thePeer->window : nullptr; }

void applyApplicationIcon(HWND form) {
  if (thePeer != nullptr) applyIcon(form, *thePeer);
}

}  // namespace win32

TApplication::TApplication() : m_peer(std::make_unique<ApplicationPeer>()) {}

TApplication::~TApplication() { Shutdown(); }

void TApplication::Initialize() {
  if (m_peer->window != nullptr) return;
  thePeer = m_peer.get();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // The accessibility annotations are COM objects of this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  m_peer->window = createApplicationWindow();
}

// The taskbar groups the windows under the program's id.
void TApplication::setAppId(std::string_view id) {
  SetCurrentProcessExplicitAppUserModelID(win32::widen(id).c_str());
}

// The program's first icon, as Explorer shows it.
void TApplication::useProgramIcon() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const wchar_t* firstIcon = MAKEINTRESOURCEW(1);
  m_peer->bigIcon =
      static_cast<HICON>(LoadImageW(instance, firstIcon, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                    GetSystemMetrics(SM_CYICON), LR_SHARED));
  m_peer->smallIcon =
      static_cast<HICON>(LoadImageW(instance, firstIcon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  for (const OwnedForm& owned : m_forms) applyIcon(owned.form->peer().hwnd(), *m_peer);
}

void TApplication::runMessageLoop() {
  MSG message;
  loopRunning = true;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
  loopRunning = false;
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

void TApplication::quitMessageLoop() {
  if (loopRunning) PostQuitMessage(0);
}

void TApplication::Post(std::function<void()> call) {
  m_peer->posted.push_back(std::move(call));
  PostMessageW(m_peer->window, kRunPosted, 0, 0);
}

void TApplication::Shutdown() { DestroyForms(); }

}  // namespace vcl
