// Reading the values of flags and link parameters: whole numbers in a range,
// one of a few words, and lists of whole numbers. Each reader returns the
// problem with the value as text, or nothing when the value was taken.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quoting.h"

namespace quellstone::report {

using Problem = std::optional<std::string>;

// '"12" is not allowed', the problem of a value that no reader takes.
Problem notAllowed(std::string_view text);

// Plain decimal digits with an optional leading minus sign, nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t lowest,
                                        std::int64_t highest);

Problem readWholeNumber(std::string_view text, std::int64_t lowest, std::int64_t highest,
                        std::int32_t& into);
Problem readSeed(std::string_view text, std::optional<std::uint32_t>& into);

// The text in capitals, for the words that are read in any case: "ax2" is AX2.
std::string upperCase(std::string_view text);

// One of the words; `into` becomes its index.
Problem readChoice(std::string_view text, std::span<const std::string_view> words,
                   std::int32_t& into);

// Exactly into.size() comma-separated whole numbers, each within the range.
Problem readList(std::string_view text, std::int64_t lowest, std::int64_t highest,
                 std::span<std::int32_t> into);

}  // namespace quellstone::report
