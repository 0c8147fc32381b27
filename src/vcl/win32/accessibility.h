// What screen readers read of a window beyond its own text: a name for a
// control whose caption says too little, and a description. Set through the
// system's dynamic annotation where the system provides it, and skipped where
// it does not.
#pragma once

#include <windows.h>

#include <string_view>

namespace vcl::win32 {

void setAccessibleName(HWND hwnd, std::string_view name);
void setAccessibleDescription(HWND hwnd, std::string_view description);
// Read as static text, as a label is.
void setAccessibleStaticText(HWND hwnd);

}  // namespace vcl::win32
