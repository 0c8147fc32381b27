/*
 * Reads the text of values into numbers, choices and lists. The readers that return a Problem give
 * nothing on success and a message on failure, and write to their target only once the whole text
 * has passed, so a refused value leaves the setting as it was. Numbers are parsed in wholeNumber
 * alone: readWholeNumber and readSeed add a range and a target type, and readList sends each item
 * through readWholeNumber.
 */
#include "value_readers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "figure_texts.h"

namespace quellstone::report {
namespace {

std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // For the last item comma is npos, and the huge count that results is cut by substr to what is
    // left. Empty items are kept: "1,,2" gives three items and an empty text gives one.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

}  // namespace

Problem notAllowed(std::string_view text) { return inQuotes(text) + " is not allowed"; }

std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t lowest,
                                        std::int64_t highest) {
  // from_chars stops quietly at the first character that is not a digit: the
  // whole text must be the number.
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A number too large for 64 bits sets the error as well. "12x" fails because the reading stops
  // before the x, and "+5" because from_chars takes no plus sign.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

Problem readWholeNumber(std::string_view text, std::int64_t lowest, std::int64_t highest,
                        std::int32_t& into) {
  const auto value = wholeNumber(text, lowest, highest);
  if (!value) return notAllowed(text);
  // The cast keeps the value only if the caller's bounds lie within 32 bits.
  into = static_cast<std::int32_t>(*value);
  return std::nullopt;
}

Problem readSeed(std::string_view text, std::optional<std::uint32_t>& into) {
  // The 64-bit value holds the whole unsigned 32-bit range and its neighbours, so 4294967295 is
  // accepted while 4294967296 and -1 are refused, not wrapped.
  const auto value = wholeNumber(text, 0, UINT32_MAX);
  if (!value) return notAllowed(text);
  into = static_cast<std::uint32_t>(*value);
  return std::nullopt;
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The value is the index of the matching word, so reordering the words changes what a setting
// means. The match is exact, case included.
Problem readChoice(std::string_view text, std::span<const std::string_view> words,
                   std::int32_t& into) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (text == words[i]) {
      into = static_cast<std::int32_t>(i);
      return std::nullopt;
    }
  }
  return notAllowed(text);
}

Problem readList(std::string_view text, std::int64_t lowest, std::int64_t highest,
                 std::span<std::int32_t> into) {
  const std::vector<std::string_view> items = splitAtCommas(text);
  if (items.size() != into.size()) {
    return inQuotes(text) + " has " +
           countText(static_cast<std::int64_t>(items.size()), "value", "values") + ", not " +
           std::to_string(into.size());
  }
  // Items are read into a list of their own and copied at the end; otherwise a bad item halfway
  // would leave the target partly changed.
  std::vector<std::int32_t> values(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A Problem that holds a message counts as true, so this branch is the failure. The item's own
    // message gives way to one that quotes the whole list and counts from 1: for "1,x,3" it ends
    // in (value 2 is "x").
    if (readWholeNumber(items[i], lowest, highest, values[i])) {
      return notAllowed(text).value() + " (value " + std::to_string(i + 1) + " is " +
             inQuotes(items[i]) + ")";
    }
  }
  std::copy(values.begin(), values.end(), into.begin());
  return std::nullopt;
}

}  // namespace quellstone::report
