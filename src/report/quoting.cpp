#include "quoting.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace quellstone::report {
namespace {

constexpr std::size_t kLongestQuotedValue = 40;

struct CharacterRange {
  char32_t first;
  char32_t last;
};

// Beside the controls, what a message never shows as it is: Unicode's format
// characters (General_Category Cf, as of Unicode 15), which include the bidi
// controls that turn the rest of a line around, and the line and paragraph
// separators U+2028 and U+2029, which the range from U+2028 takes in.
constexpr std::array<CharacterRange, 20> kHiddenCharacters{{
    {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
    {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},
    {0x200b, 0x200f},   {0x2028, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},
    {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
    {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe007f},
}};

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

bool shownAsItIs(char32_t c) {
  return !isControl(c) && std::none_of(kHiddenCharacters.begin(), kHiddenCharacters.end(),
                                       [c](const CharacterRange& range) {
                                         return c >= range.first && c <= range.last;
                                       });
}

// The character at the start of a text and its length in bytes; a byte that
// starts no UTF-8 character (cut short, in a longer form than it needs, a
// surrogate, beyond U+10FFFF) is none, one byte long.
struct Decoded {
  std::optional<char32_t> character;
  std::size_t length;
};

Decoded firstCharacter(std::string_view text) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  const Decoded none{std::nullopt, 1};
  if (length == 0 || length > text.size() || lead > 0xf4) return none;
  char32_t c = lead & (0x7fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return none;
    c = (c << 6) | (byte(i) & 0x3fu);
  }
  constexpr std::array<char32_t, 5> kLeastOfLength{0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeastOfLength[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return none;
  return {c, length};
}

std::string escaped(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string escapedCharacter(char32_t c) {
  if (c < 0x80) return escaped("\\x%02x", c);
  return escaped(c <= 0xffff ? "\\u%04x" : "\\U%08x", c);
}

}  // namespace

std::string inQuotes(std::string_view value) {
  std::string text = "\"";
  std::size_t at = 0;
  while (at < value.size()) {
    const Decoded next = firstCharacter(value.substr(at));
    if (at + next.length > kLongestQuotedValue) break;
    if (!next.character) {
      text += escaped("\\x%02x", static_cast<unsigned char>(value[at]));
    } else if (!shownAsItIs(*next.character)) {
      text += escapedCharacter(*next.character);
    } else {
      if (*next.character == '"' || *next.character == '\\') text += '\\';
      text += value.substr(at, next.length);
    }
    at += next.length;
  }
  if (at < value.size()) text += "...";
  return text + "\"";
}

}  // namespace quellstone::report
