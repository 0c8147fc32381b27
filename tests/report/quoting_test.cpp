// A value quoted in a message: whatever it holds, the message stays one line
// of valid UTF-8 that reads in its own order, and shows what the value holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quoting.h"

namespace quellstone::report {
namespace {

struct QuotingCase {
  std::string value;
  std::string quoted;
};

TEST(Quoting, WhatCouldBreakHideOrTurnTheLineIsEscaped) {
  const std::string forty(40, 'x');
  std::string fortyStrayBytes;
  for (int i = 0; i < 40; ++i) fortyStrayBytes += R"(\x80)";
  const std::vector<QuotingCase> cases{
      {"12", R"("12")"},
      {"", R"("")"},
      {R"(a"b\c)", R"("a\"b\\c")"},
      // Shown as they are: letters, signs and symbols of any script, a no-break space.
      {"s\xc3\xa9 \xc2\xb1 \xe6\x97\xa5 \xf0\x9f\x98\x80 \xc2\xa0",
       "\"s\xc3\xa9 \xc2\xb1 \xe6\x97\xa5 \xf0\x9f\x98\x80 \xc2\xa0\""},
      // C0 controls and DEL, C1 controls (NEL).
      {"sea\nland", R"("sea\x0aland")"},
      {"\t\r\x1b\x7f", R"("\x09\x0d\x1b\x7f")"},
      {"a\xc2\x85z", R"("a\u0085z")"},
      {"\xc2\x80\xc2\x9f", R"("\u0080\u009f")"},
      // The bidi controls: embeddings and overrides, isolates, marks.
      {"\xe2\x80\xae"
       "8-",
       R"("\u202e8-")"},
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", R"("\u202a\u202b\u202c\u202d")"},
      {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", R"("\u2066\u2067\u2068\u2069")"},
      {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", R"("\u200e\u200f\u061c")"},
      // Line and paragraph separators.
      {"a\xe2\x80\xa8z\xe2\x80\xa9", R"("a\u2028z\u2029")"},
      // Other format characters, beyond the plane too.
      {"\xc2\xad\xe2\x80\x8b\xe2\x80\x8d\xe2\x81\xa0\xef\xbb\xbf",
       R"("\u00ad\u200b\u200d\u2060\ufeff")"},
      {"\xd8\x80\xdb\x9d\xe1\xa0\x8e\xef\xbf\xb9", R"("\u0600\u06dd\u180e\ufff9")"},
      {"\xf3\xa0\x80\x81\xf3\xa0\x81\xbf\xf0\x9d\x85\xb3", R"("\U000e0001\U000e007f\U0001d173")"},
      // Bytes that are not UTF-8: stray, cut short, too long a form, surrogates, beyond U+10FFFF.
      {"\xff", R"("\xff")"},
      {"a\x80z", R"("a\x80z")"},
      {"\xe2\x80", R"("\xe2\x80")"},
      {"\xe2\x80z", R"("\xe2\x80z")"},
      {"\xc0\xaf", R"("\xc0\xaf")"},
      {"\xe0\x80\xaf", R"("\xe0\x80\xaf")"},
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
      {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
      {"\xf8\x88\x80\x80\x80", R"("\xf8\x88\x80\x80\x80")"},
      // Cut after 40 bytes, never inside a character, whatever the bytes are.
      {forty, "\"" + forty + "\""},
      {forty + "x", "\"" + forty + "...\""},
      {std::string(39, 'x') + "\xc3\xa9", "\"" + std::string(39, 'x') + "...\""},
      {std::string(38, 'x') + "\xc3\xa9", "\"" + std::string(38, 'x') + "\xc3\xa9\""},
      {std::string(41, '\x80'), "\"" + fortyStrayBytes + "...\""},
  };
  for (const QuotingCase& c : cases) {
    EXPECT_EQ(inQuotes(c.value), c.quoted) << ::testing::PrintToString(c.value);
  }
}

}  // namespace
}  // namespace quellstone::report
