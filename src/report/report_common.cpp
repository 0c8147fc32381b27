#include "report_common.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "text_table.h"

namespace quellstone::report {
namespace {

// A finite double as its shortest round-trip digits: the value is
// 0.digits x 10^point, with no leading or trailing zero in the digits.
struct ShortestDigits {
  bool negative = false;
  std::string digits;  // "0" for zero
  int point = 0;

  // From any plain or scientific text of the digits, such as "0.00012",
  // "1200" or "1.2e-05".
  static ShortestDigits of(std::string_view text) {
    ShortestDigits shortest;
    shortest.negative = text.starts_with('-');
    if (shortest.negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    int exponent = 0;
    if (e != std::string_view::npos) {
      const std::string_view power = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
      std::from_chars(power.data(), power.data() + power.size(), exponent);
      text = text.substr(0, e);
    }
    const std::size_t dot = text.find('.');
    shortest.point = static_cast<int>(dot == std::string_view::npos ? text.size() : dot) + exponent;
    for (const char c : text) {
      if (c != '.') shortest.digits += c;
    }
    const std::size_t first = shortest.digits.find_first_not_of('0');
    if (first == std::string::npos) return {shortest.negative, "0", 1};
    shortest.digits.erase(0, first);
    shortest.point -= static_cast<int>(first);
    shortest.digits.erase(shortest.digits.find_last_not_of('0') + 1);
    return shortest;
  }

  bool isWhole() const { return point >= static_cast<int>(digits.size()); }

  // Not for whole numbers: their plain text is every digit of the value.
  std::string plain() const {
    if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
  }

  // At least two digits of exponent, as printf's %e writes them.
  std::string scientific() const {
    const int exponent = digits == "0" ? 0 : point - 1;
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text.append(".").append(digits, 1);
    text.append(exponent < 0 ? "e-" : "e+");
    if (std::abs(exponent) < 10) text.append("0");
    return text.append(std::to_string(std::abs(exponent)));
  }
};

// Plain or scientific, whichever is shorter; plain on a tie. A whole number
// in plain text shows the value's own digits, not the shortest and zeros.
std::string layOut(double value, const ShortestDigits& shortest) {
  const std::string plain = shortest.isWhole() ? fixedText(std::abs(value), 0) : shortest.plain();
  const std::string scientific = shortest.scientific();
  const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
  return (shortest.negative ? "-" : "") + shorter;
}

}  // namespace

std::string fixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string shortestText(double value) {
  // {fmt} finds the digits on every target (WebAssembly's library has no
  // floating-point std::to_chars); the layout below is std::to_chars's.
  const std::string text = fmt::to_string(value);
  if (!std::isfinite(value)) return text;
  return layOut(value, ShortestDigits::of(text));
}

std::vector<const ValueFlag*> listedSettings(const SimOptions& options) {
  std::vector<const ValueFlag*> flags;
  for (const ValueFlag& flag : valueFlags(options.command)) {
    if (flag.label.empty()) continue;
    if (options.sweepCombatValue && flag.name == "--cv") continue;
    flags.push_back(&flag);
  }
  return flags;
}

std::string settingKey(const ValueFlag& flag) {
  std::string key(flag.name.substr(2));
  for (char& c : key) {
    if (c == '-') c = '_';
  }
  return key;
}

void printSettings(std::ostream& out, const SimOptions& options) {
  TextTable table({Align::left, Align::left});
  for (const ValueFlag* flag : listedSettings(options)) {
    table.addRow({"  " + std::string(flag->label), flag->show(options)});
  }
  table.print(out);
}

Json settingsJson(const SimOptions& options) {
  Json settings = Json::object();
  for (const ValueFlag* flag : listedSettings(options)) {
    const std::string value = flag->show(options);
    const auto number = wholeNumber(value, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max());
    settings[settingKey(*flag)] = number ? Json(*number) : Json(value);
  }
  return settings;
}

void printCsvLine(std::ostream& out, const std::vector<std::string>& fields) {
  // No field holds a comma, a quote or a line break: every one is a number or a flag's name.
  for (std::size_t i = 0; i < fields.size(); ++i) out << (i > 0 ? "," : "") << fields[i];
  out << '\n';
}

}  // namespace quellstone::report
