// Looks at the program's windows from another process, as any Windows tool
// can: finds a top-level window by its caption, lists its controls (class,
// text, place, state), clicks a button, closes a window, reads the clipboard.
// The end-to-end test under Wine drives the program with it.
//   window_probe wait CAPTION          waits until that window alone is shown
//   window_probe controls CAPTION      one line per control: class|text|x,y,w,h|flags
//   window_probe click CAPTION TEXT    presses the control showing TEXT
//   window_probe close CAPTION         asks the window to close, as its close button does
//   window_probe clipboard             the clipboard's Unicode text, as UTF-8
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 20000;

std::wstring widen(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
  return wide;
}

std::string narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring textOf(HWND hwnd) {
  wchar_t text[512] = {};
  // WM_GETTEXT crosses processes with its buffer, unlike GetWindowText.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  return text;
}

std::wstring classOf(HWND hwnd) {
  wchar_t name[128] = {};
  GetClassNameW(hwnd, name, 128);
  return name;
}

// The visible top-level windows that have a caption.
std::vector<HWND> shownWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND hwnd, LPARAM found) -> BOOL {
        if (IsWindowVisible(hwnd) && GetWindowTextLengthW(hwnd) > 0 &&
            (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Waits until the window with the caption is the only one shown.
HWND awaitOnly(const std::wstring& caption) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kTimeoutMs) {
    const std::vector<HWND> windows = shownWindows();
    if (windows.size() == 1 && textOf(windows[0]) == caption) return windows[0];
    Sleep(50);
  }
  return nullptr;
}

HWND findWindow(const std::wstring& caption) {
  for (HWND hwnd : shownWindows()) {
    if (textOf(hwnd) == caption) return hwnd;
  }
  return nullptr;
}

std::vector<HWND> controlsOf(HWND window) {
  std::vector<HWND> controls;
  EnumChildWindows(
      window,
      [](HWND hwnd, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

int listControls(HWND window) {
  for (HWND control : controlsOf(window)) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    const LRESULT check = SendMessageW(control, BM_GETCHECK, 0, 0);
    std::printf("%s|%s|%ld,%ld,%ld,%ld|%s%s%s\n", narrow(classOf(control)).c_str(),
                narrow(textOf(control)).c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                IsWindowVisible(control) ? "visible" : "hidden",
                IsWindowEnabled(control) ? " enabled" : " disabled",
                classOf(control) == L"Button" && check == BST_CHECKED ? " checked" : "");
  }
  return 0;
}

int clickControl(HWND window, const std::wstring& text) {
  for (HWND control : controlsOf(window)) {
    if (textOf(control) == text) {
      SendMessageW(control, BM_CLICK, 0, 0);
      return 0;
    }
  }
  std::fprintf(stderr, "window_probe: no control showing \"%s\"\n", narrow(text).c_str());
  return 1;
}

int printClipboard() {
  if (!OpenClipboard(nullptr)) return 1;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  const std::string utf8 = narrow(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "clipboard" && argc == 2) return printClipboard();
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_probe wait|controls|click|close CAPTION [TEXT]\n");
    return 2;
  }
  const std::wstring caption = widen(argv[2]);
  if (command == "wait") return awaitOnly(caption) != nullptr ? 0 : 1;
  HWND window = findWindow(caption);
  if (window == nullptr) {
    std::fprintf(stderr, "window_probe: no window \"%s\" shown\n", argv[2]);
    return 1;
  }
  if (command == "controls") return listControls(window);
  if (command == "click" && argc == 4) return clickControl(window, widen(argv[3]));
  if (command == "close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  std::fprintf(stderr, "window_probe: unknown command %s\n", command.c_str());
  return 2;
}
