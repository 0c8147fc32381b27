// Writes the fuzzer's dictionary of quellstone-sim's command line to stdout,
// in libFuzzer's format: one quoted word a line, every word that the command
// line takes (see command_words.h). The build makes it from the tables.
#include <cstdio>
#include <string>

#include "command_words.h"

namespace {

// In double quotes, as libFuzzer reads them: a quote and a backslash after a
// backslash, and any byte that is not printable as \xNN.
std::string quoted(const std::string& word) {
  std::string text = "\"";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    } else {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
  }
  return text + "\"";
}

}  // namespace

int main() {
  for (const std::string& word : quellstone::cli::commandLineWords()) {
    std::printf("%s\n", quoted(word).c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
