// The system clipboard, as text.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

class TClipboard {
 public:
  std::string AsText() const;
  void setAsText(std::string_view text);
};

TClipboard* Clipboard();

}  // namespace vcl
