// Where a report writes its text: strings, characters and whole numbers,
// appended to one string. That is all the reports write, and it keeps the
// stream library and its locales out of the page's engine, where they would
// be most of the download.
#pragma once

#include <cctype>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace quellstone::report {

class TextOut {
 public:
  TextOut& operator<<(std::string_view text) {
    m_text.append(text);
    return *this;
  }

  TextOut& operator<<(char c) {
    m_text.push_back(c);
    return *this;
  }

  // Whole numbers in decimal, as a stream in the "C" locale writes them.
  template <std::integral Number>
  requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextOut& operator<<(
      Number value) {
    char digits[24];
    m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
  }

  const std::string& str() const { return m_text; }

 private:
  std::string m_text;
};

// "exact distribution" becomes "Exact distribution".
inline std::string capitalized(std::string_view words) {
  std::string text(words);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// "Destroyed - pilot killed" becomes "destroyed - pilot killed", to stand inside a sentence.
inline std::string uncapitalized(std::string_view words) {
  std::string text(words);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace quellstone::report
