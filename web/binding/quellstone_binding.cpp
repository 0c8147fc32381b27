// The engine as the page calls it (see quellstone.d.ts): strings in, JSON
// texts out. Every figure and text comes from the report library; this file
// only translates between it and JavaScript.
#include <emscripten/bind.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "air_combat_odds.h"
#include "series.h"
#include "settings_query.h"
#include "sliced_series.h"

namespace {

using namespace quellstone;
using namespace quellstone::report;

// "air" is the air combat; anything else the bombardment.
Command commandOf(const std::string& tool) { return tool == "air" ? Command::air : Command::bomb; }

// A value from a link may hold any bytes: replace what is not UTF-8 instead of failing.
std::string textOf(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string readSettings(const std::string& tool, const std::string& query) {
  const QuerySettings read = readQuery(commandOf(tool), query);
  Json settings = Json::object();
  for (const ValueFlag* flag : settingFlags(read.options.command)) {
    settings[std::string(parameterName(*flag))] = flag->show(read.options);
  }
  Json problems = Json::array();
  for (const QueryProblem& problem : read.problems) {
    problems.push_back(
        {{"param", problem.parameter}, {"value", problem.value}, {"message", problem.message}});
  }
  return textOf({{"settings", settings},
                 {"seed", read.options.seed ? Json(*read.options.seed) : Json(nullptr)},
                 {"query", canonicalQuery(read.options)},
                 {"problems", problems}});
}

// "on|off" offers "on" and "off"; a value name without "|" offers no choice.
Json choicesOf(const ValueFlag& flag) {
  Json choices = Json::array();
  if (flag.valueName.find('|') == std::string_view::npos) return choices;
  std::string_view names = flag.valueName;
  for (std::size_t bar; (bar = names.find('|')) != std::string_view::npos;) {
    choices.push_back(std::string(names.substr(0, bar)));
    names.remove_prefix(bar + 1);
  }
  choices.push_back(std::string(names));
  return choices;
}

std::string describeSettings(const std::string& tool) {
  SimOptions defaults;
  defaults.command = commandOf(tool);
  Json settings = Json::array();
  for (const ValueFlag* flag : settingFlags(defaults.command)) {
    settings.push_back({{"name", std::string(parameterName(*flag))},
                        {"label", std::string(flag->label)},
                        {"meaning", std::string(flag->meaning)},
                        {"allowed", std::string(flag->allowed)},
                        {"default", flag->show(defaults)},
                        {"choices", choicesOf(*flag)}});
  }
  return textOf(settings);
}

Json sideChances(const AirCombatOdds& odds, TallyIndex killed, TallyIndex survives,
                 TallyIndex aborted, TallyIndex cleared) {
  return {{"pilotKilled", odds.probability(killed)},
          {"pilotSurvives", odds.probability(survives)},
          {"aborted", odds.probability(aborted)},
          {"clearedThrough", odds.probability(cleared)}};
}

std::string airOddsChart(const std::string& query) {
  AirCombatSettings settings = readQuery(Command::air, query).options.air;
  Json points = Json::array();
  for (std::int32_t cv = kMinCombatValue; cv <= kMaxCombatValue; ++cv) {
    settings.combatValue = cv;
    const AirCombatOdds odds = exactAirCombatOdds(settings);
    points.push_back({{"cv", cv},
                      {"active", sideChances(odds, kAX2, kAX1, kAA, kAC)},
                      {"inactive", sideChances(odds, kDX2, kDX1, kDA, kDC)}});
  }
  return textOf(points);
}

std::uint32_t freshSeed() { return chooseSeed(SimOptions{}); }

// The settings come from the query (bad values take their defaults, as
// readSettings reports); the seed is the one given, whatever the query holds.
class Series {
 public:
  Series(const std::string& tool, const std::string& query, std::uint32_t seed)
      : m_series(readQuery(commandOf(tool), query).options, seed) {}

  std::int32_t advance(std::int32_t maxRuns) { return m_series.advance(maxRuns); }
  std::int32_t runsDone() const { return m_series.runsDone(); }
  std::int32_t runs() const { return m_series.runs(); }
  bool done() const { return m_series.done(); }
  std::string resultJson() const { return m_series.resultJson(); }
  std::string resultView() const { return textOf(m_series.resultView()); }

 private:
  SlicedSeries m_series;
};

}  // namespace

EMSCRIPTEN_BINDINGS(quellstone) {
  emscripten::function("readSettings", &readSettings);
  emscripten::function("describeSettings", &describeSettings);
  emscripten::function("airOddsChart", &airOddsChart);
  emscripten::function("freshSeed", &freshSeed);
  emscripten::class_<Series>("Series")
      .constructor<const std::string&, const std::string&, std::uint32_t>()
      .function("advance", &Series::advance)
      .function("runsDone", &Series::runsDone)
      .function("runs", &Series::runs)
      .function("done", &Series::done)
      .function("resultJson", &Series::resultJson)
      .function("resultView", &Series::resultView);
}
