// The clipboard as Unicode text, with the line ends Windows programs expect;
// the layer's text has LF alone both ways.
#include "clipboard.h"

#include <windows.h>

#include <cstring>

#include "peer.h"
#include "text.h"

namespace vcl {

namespace {

// The clipboard is opened for a moment by the application's window, which
// then owns what we put there; a program that holds it longer makes us try
// again briefly.
bool openClipboard() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(win32::applicationWindow())) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

std::string TClipboard::AsText() const {
  if (!openClipboard()) return {};
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return win32::narrow(win32::withoutCr(text));
}

void TClipboard::setAsText(std::string_view text) {
  const std::wstring wide = win32::withCrLf(win32::widen(text));
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (data == nullptr) return;
  std::memcpy(GlobalLock(data), wide.c_str(), bytes);
  GlobalUnlock(data);
  if (!openClipboard()) {
    GlobalFree(data);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) GlobalFree(data);
  CloseClipboard();
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace vcl
