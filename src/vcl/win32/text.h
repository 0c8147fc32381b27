// The layer's UTF-8 text and the Windows API's UTF-16, both ways.
#pragma once

#include <string>
#include <string_view>

namespace vcl::win32 {

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

// Windows' line ends in text that leaves the program (the clipboard), and
// the layer's own when it comes back.
std::wstring withCrLf(std::wstring_view text);
std::wstring withoutCr(std::wstring_view text);

}  // namespace vcl::win32
