#include "report_common.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "text_table.h"

namespace quellstone::report {

std::string fixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string shortestText(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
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
