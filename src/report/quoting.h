// A value as a one-line message quotes it, whatever bytes it holds: the line
// stays one line, reads in its own order and shows every character there is.
#pragma once

#include <string>
#include <string_view>

namespace quellstone::report {

// In double quotes, a double quote and a backslash after a backslash. What
// would break the line, hide itself or turn the text around is escaped: the
// C0 and C1 controls and DEL, the line and paragraph separators and the
// format characters (the bidi controls among them) as \xNN below U+0080 and
// \uNNNN or \UNNNNNNNN above; a byte that is no part of a UTF-8 character as
// \xNN. A value longer than 40 bytes is cut after the last whole character
// that fits, "...".
std::string inQuotes(std::string_view value);

}  // namespace quellstone::report
