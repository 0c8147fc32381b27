#include "link.h"

#include <algorithm>
#include <array>
#include <utility>

#include "best_split_aim.h"

namespace quellstone::report {
namespace {

std::vector<const ValueFlag*> queryFlags(Command command) {
  std::vector<const ValueFlag*> flags = settingFlags(command);
  flags.push_back(valueFlag(command, kSeedFlag));
  return flags;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2C" becomes ","; a "%" not followed by two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
        hexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

using Parameter = LinkParameter;

Parameter parameterOf(std::string_view pair) {
  const std::size_t equals = pair.find('=');
  const bool hasValue = equals != std::string_view::npos;
  return {percentDecoded(pair.substr(0, equals)),
          hasValue ? percentDecoded(pair.substr(equals + 1)) : "", hasValue};
}

// ---- What a link asks beside its setup, one row each

// Each reads the value against the complete setup into the settings, or
// leaves none, even after an earlier good value, and tells the problem with
// its allowed values.
template <class Value, class Reader>
Problem readInto(std::optional<Value>& field, Reader read) {
  Value value{};
  Problem problem = read(value);
  if (problem) {
    field.reset();
  } else {
    field = std::move(value);
  }
  return problem;
}

Problem readShow(const Parameter& show, QuerySettings& settings) {
  return readInto(settings.show, [&](RunChoice& choice) -> Problem {
    const Problem problem = show.hasValue ? readRunChoice(show.value, settings.setup, choice)
                                          : Problem{"value missing"};
    if (!problem) return std::nullopt;
    return runChoiceProblemText(*problem, settings.setup);
  });
}

Problem readOrder(const Parameter& order, QuerySettings& settings) {
  return readInto(settings.order, [&](std::string& name) -> Problem {
    if (!order.hasValue)
      return "value missing; allowed values: " + allowedWhatIfOrders(settings.setup);
    return readWhatIfOrder(order.value, settings.setup, name);
  });
}

// As the command line reads it: no value is the mean.
Problem readBestSplit(const Parameter& aim, QuerySettings& settings) {
  return readInto(settings.bestSplit, [&](SplitAim& read) {
    return readBestSplitAim(aim.value, settings.setup, read);
  });
}

// A switch's words, a bad value leaving the card off.
Problem readCard(const Parameter& card, QuerySettings& settings) {
  std::int32_t on = 0;
  const Problem problem =
      card.hasValue ? readChoice(card.value, kOffOn, on) : Problem{"value missing"};
  settings.card = !problem && on == 1;
  if (!problem) return std::nullopt;
  return *problem + "; allowed values: " + std::string(kOffOn[1]) + ", " + std::string(kOffOn[0]);
}

std::optional<std::string> shownText(const QuerySettings& settings) {
  if (!settings.show) return std::nullopt;
  return runChoiceText(*settings.show);
}

std::optional<std::string> orderText(const QuerySettings& settings) { return settings.order; }

std::optional<std::string> bestSplitText(const QuerySettings& settings) {
  if (!settings.bestSplit) return std::nullopt;
  return aimText(*settings.bestSplit);
}

std::optional<std::string> cardText(const QuerySettings& settings) {
  if (!settings.card) return std::nullopt;
  return std::string(kOffOn[1]);
}

bool everyCommand(Command) { return true; }

bool takesBestSplit(Command command) {
  return std::find(kBestSplitCommands.begin(), kBestSplitCommands.end(), command) !=
         kBestSplitCommands.end();
}

struct LinkAnswer {
  std::string_view name;
  bool (*takes)(Command command);
  Problem (*read)(const Parameter& parameter, QuerySettings& settings);
  std::optional<std::string> (*written)(const QuerySettings& settings);  // none where not asked
  // Read where it stands, among the settings: the card is the same for any setup.
  bool readAsItStands = false;
};

// In the order of their names in a link's allowed parameters and in a
// canonical query, and of the reading of those read after the setup.
constexpr std::array<LinkAnswer, 4> kLinkAnswers{{
    {kShowParameter, everyCommand, readShow, shownText},
    {kOrderParameter, everyCommand, readOrder, orderText},
    {kBestSplitParameter, takesBestSplit, readBestSplit, bestSplitText},
    {kCardParameter, everyCommand, readCard, cardText, true},
}};

const LinkAnswer* linkAnswerNamed(std::string_view name, Command command) {
  for (const LinkAnswer& answer : kLinkAnswers) {
    if (answer.name == name && answer.takes(command)) return &answer;
  }
  return nullptr;
}

void readAnswer(const LinkAnswer& answer, const Parameter& parameter, QuerySettings& settings) {
  if (const Problem problem = answer.read(parameter, settings)) {
    settings.problems.push_back(
        {parameter.name, parameter.value, parameter.name + ": " + *problem});
  }
}

std::string allowedParameters(Command command) {
  std::string text = parameterNames(queryFlags(command)) + ", ";
  for (const LinkAnswer& answer : kLinkAnswers) {
    if (answer.takes(command)) text.append(answer.name).append(", ");
  }
  return text + std::string(kPinnedPrefix) + "SETTING";
}

const ValueFlag* flagNamed(const std::vector<const ValueFlag*>& flags, std::string_view name) {
  for (const ValueFlag* flag : flags) {
    if (parameterName(*flag) == name) return flag;
  }
  return nullptr;
}

// One setting, and no seed: a change of a setup, named as the link names it.
void readSetting(const Parameter& parameter, const std::string& named, Setup& setup,
                 std::vector<QueryProblem>& problems) {
  const ValueFlag* flag = flagNamed(settingFlags(setup.command), parameter.name);
  if (!flag) {
    problems.push_back({named, parameter.value,
                        "unknown setting " + inQuotes(named) +
                            "; allowed settings: " + parameterNames(settingFlags(setup.command))});
    return;
  }
  if (const Problem problem = readLinkValue(*flag, parameter, named, setup)) {
    problems.push_back({named, parameter.value, *problem});
  }
}

// Setup A of a comparison: the link's setup with the settings in which A differs.
void readPinned(const std::vector<Parameter>& pinned, QuerySettings& settings) {
  Setup a = settings.setup;
  const std::size_t before = settings.problems.size();
  for (const Parameter& parameter : pinned) {
    Parameter setting = parameter;
    setting.name = parameter.name.substr(kPinnedPrefix.size());
    readSetting(setting, parameter.name, a, settings.problems);
  }
  if (settings.problems.size() == before) settings.pinned = a;
}

std::string settingPair(const ValueFlag& flag, const std::string& value) {
  return std::string(parameterName(flag)) + "=" + value;
}

// "name=value" for each setting in which `to` differs from `from`, in the
// command line's order; for a `to` that differs in none, its first setting.
std::vector<std::string> changedPairs(const Setup& from, const Setup& to) {
  std::vector<std::string> pairs;
  const std::vector<const ValueFlag*> flags = settingFlags(from.command);
  for (const ValueFlag* flag : flags) {
    const std::string value = flag->show(to);
    if (value != flag->show(from)) pairs.push_back(settingPair(*flag, value));
  }
  if (pairs.empty()) pairs.push_back(settingPair(*flags.front(), flags.front()->show(to)));
  return pairs;
}

// A bad value leaves the default, even after an earlier good value of the same parameter.
void restoreDefault(const ValueFlag& flag, Setup& setup) {
  if (flag.name == kSeedFlag) {
    setup.seed.reset();
  } else {
    flag.read(flag, flag.show(defaultSetup(setup.command)), setup);
  }
}

void readParameter(const Parameter& parameter, QuerySettings& settings) {
  const std::string& name = parameter.name;
  const std::string& value = parameter.value;
  const Command command = settings.setup.command;
  const ValueFlag* flag = flagNamed(queryFlags(command), name);
  if (!flag) {
    settings.problems.push_back({name, value,
                                 "unknown parameter " + inQuotes(name) +
                                     "; allowed parameters: " + allowedParameters(command)});
    return;
  }
  const Problem problem = readLinkValue(*flag, parameter, parameterName(*flag), settings.setup);
  if (!problem) return;
  restoreDefault(*flag, settings.setup);
  settings.problems.push_back({name, value, *problem});
}

// "&vs.KEY=VALUE" for each setting in which A differs from the link's setup;
// for an A that differs in none, its first setting, so that the link still
// pins it: a comparison goes on while B is set back to A on its way elsewhere.
std::string pinnedQuery(const Setup& setup, const Setup& pinned) {
  std::string query;
  for (const std::string& pair : changedPairs(setup, pinned)) {
    query.append("&").append(kPinnedPrefix).append(pair);
  }
  return query;
}

}  // namespace

std::vector<const ValueFlag*> settingFlags(Command command) {
  std::vector<const ValueFlag*> flags;
  for (const ValueFlag& flag : valueFlags(command)) {
    if (flag.name != kSeedFlag) flags.push_back(&flag);
  }
  return flags;
}

std::string parameterNames(const std::vector<const ValueFlag*>& flags) {
  std::string text;
  for (const ValueFlag* flag : flags) {
    if (!text.empty()) text += ", ";
    text += parameterName(*flag);
  }
  return text;
}

std::vector<LinkParameter> linkParameters(std::string_view query) {
  std::vector<LinkParameter> parameters;
  while (!query.empty()) {
    const std::size_t amp = std::min(query.find('&'), query.size());
    if (amp > 0) parameters.push_back(parameterOf(query.substr(0, amp)));
    query.remove_prefix(std::min(amp + 1, query.size()));
  }
  return parameters;
}

Problem readLinkValue(const ValueFlag& flag, const LinkParameter& parameter, std::string_view named,
                      Setup& setup) {
  const Problem problem =
      parameter.hasValue ? flag.read(flag, parameter.value, setup) : Problem{"value missing"};
  if (!problem) return std::nullopt;
  return std::string(named) + ": " + valueProblemText(flag, *problem);
}

bool sameSettings(const Setup& a, const Setup& b) {
  const std::vector<const ValueFlag*> flags = settingFlags(a.command);
  return a.command == b.command &&
         std::all_of(flags.begin(), flags.end(),
                     [&](const ValueFlag* flag) { return flag->show(a) == flag->show(b); });
}

std::string changedSettings(const Setup& from, const Setup& to) {
  std::string text;
  for (const std::string& pair : changedPairs(from, to)) text += (text.empty() ? "" : "&") + pair;
  return text;
}

std::string valueProblemText(const ValueFlag& flag, const std::string& problem) {
  return problem + "; allowed values: " + allowedValues(flag);
}

QuerySettings readQuery(Command command, std::string_view query) {
  QuerySettings settings;
  settings.setup.command = command;
  std::vector<std::pair<const LinkAnswer*, Parameter>> answers;
  std::vector<Parameter> pinned;
  for (Parameter& parameter : linkParameters(query)) {
    if (const LinkAnswer* answer = linkAnswerNamed(parameter.name, command)) {
      if (answer->readAsItStands) {
        readAnswer(*answer, parameter, settings);
      } else {
        answers.emplace_back(answer, std::move(parameter));
      }
    } else if (parameter.name.starts_with(kPinnedPrefix)) {
      pinned.push_back(std::move(parameter));
    } else {
      readParameter(parameter, settings);
    }
  }
  for (const LinkAnswer& answer : kLinkAnswers) {
    for (const auto& [asked, parameter] : answers) {
      if (asked == &answer) readAnswer(answer, parameter, settings);
    }
  }
  if (!pinned.empty()) readPinned(pinned, settings);
  return settings;
}

QuerySettings readChanges(const Setup& base, std::string_view changes) {
  QuerySettings settings;
  settings.setup = base;
  for (const Parameter& parameter : linkParameters(changes)) {
    readSetting(parameter, parameter.name, settings.setup, settings.problems);
  }
  return settings;
}

QuerySettings readLink(std::string_view tool, std::string_view query) {
  const std::string name = percentDecoded(tool);
  if (name.empty()) return readQuery(kCommandNames.front().command, query);
  if (const auto command = simulatorNamed(name)) return readQuery(*command, query);
  QuerySettings settings;
  settings.setup.command = kCommandNames.front().command;
  // A game's link holds a log (see game_page.h), no settings.
  const std::string problem =
      commandNamed(name) ? inQuotes(name) + " is no simulator; allowed: " + allowedSimulators()
                         : unknownCommandText(name);
  settings.problems.push_back({"tool", name, problem});
  return settings;
}

std::vector<std::string> alertLines(const std::vector<QueryProblem>& problems) {
  // The last line tells of two problems or more: it never takes the place of just one.
  constexpr std::size_t kMostLines = 5;
  const std::size_t listed = problems.size() <= kMostLines ? problems.size() : kMostLines - 1;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < listed; ++i) lines.push_back(problems[i].message);
  if (listed < problems.size()) {
    lines.push_back("and " + std::to_string(problems.size() - listed) + " more problems");
  }
  return lines;
}

std::string canonicalQuery(const QuerySettings& settings) {
  const Setup& setup = settings.setup;
  std::string query;
  for (const ValueFlag* flag : settingFlags(setup.command)) {
    if (!query.empty()) query += '&';
    query += parameterName(*flag);
    query += '=';
    query += flag->show(setup);
  }
  if (setup.seed) query += "&seed=" + std::to_string(*setup.seed);
  for (const LinkAnswer& answer : kLinkAnswers) {
    if (const auto value = answer.written(settings)) {
      query.append("&").append(answer.name).append("=").append(*value);
    }
  }
  if (settings.pinned) query += pinnedQuery(setup, *settings.pinned);
  return query;
}

std::string bestSplitQuery(const Setup& setup, const SplitAim& aim) {
  QuerySettings settings;
  settings.setup = setup;
  settings.setup.seed.reset();
  settings.bestSplit = aim;
  return canonicalQuery(settings);
}

}  // namespace quellstone::report
