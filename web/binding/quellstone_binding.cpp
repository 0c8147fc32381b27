// The engine as the page calls it (see quellstone.d.ts): strings in, JSON
// texts out. Every figure, word and message comes from the report library;
// this file only translates between it and JavaScript.
#include <emscripten/bind.h>

#include <array>
#include <cstdint>
#include <string>

#include "air_odds_chart.h"
#include "answering.h"
#include "best_split.h"
#include "bomb_spread.h"
#include "game_page.h"
#include "link.h"
#include "odds_card.h"
#include "run_shown.h"
#include "series_progress.h"
#include "settings_form.h"
#include "sharing.h"
#include "versus.h"
#include "what_if.h"

namespace {

using namespace quellstone;
using namespace quellstone::report;

// The page names only tools it was given by tools(); anything else is the first.
Command commandOf(const std::string& tool) {
  return simulatorNamed(tool).value_or(kCommandNames.front().command);
}

// A value from a link may hold any bytes: replace what is not UTF-8 instead of failing.
std::string textOf(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The simulators; the game is a tool of its own (gameTexts()).
std::string tools() {
  Json names = Json::array();
  for (const CommandName& command : kCommandNames) {
    if (command.simulator) names.push_back(command.name);
  }
  return textOf(names);
}

// Every setting of the setup, as value words by its name in a link.
Json settingWords(const Setup& setup) {
  Json settings = Json::object();
  for (const ValueFlag* flag : settingFlags(setup.command)) {
    settings[std::string(parameterName(*flag))] = flag->show(setup);
  }
  return settings;
}

std::string readSettings(const std::string& tool, const std::string& query) {
  const QuerySettings read = readLink(tool, query);
  const Json settings = settingWords(read.setup);
  Json problems = Json::array();
  for (const QueryProblem& problem : read.problems) {
    problems.push_back(
        {{"param", problem.parameter}, {"value", problem.value}, {"message", problem.message}});
  }
  return textOf({{"tool", commandName(read.setup.command)},
                 {"settings", settings},
                 {"runs", runsOf(read.setup)},
                 {"seed", read.setup.seed ? Json(*read.setup.seed) : Json(nullptr)},
                 {"show", read.show ? Json(runChoiceText(*read.show)) : Json(nullptr)},
                 {"order", read.order ? Json(*read.order) : Json(nullptr)},
                 {"pinned", read.pinned ? settingWords(*read.pinned) : Json(nullptr)},
                 {"query", canonicalQuery(read)},
                 {"problems", problems},
                 {"alert", alertLines(read.problems)}});
}

std::string describeSettings(const std::string& tool) {
  return textOf(settingsForm(commandOf(tool)));
}

// Only the air combat has a chart of its exact odds; a link that pins a setup
// A has A's curves beside its own.
std::string oddsChart(const std::string& tool, const std::string& query) {
  const Command command = commandOf(tool);
  if (command != Command::air) return textOf(nullptr);
  const QuerySettings read = readQuery(command, query);
  return textOf(airChartView(read.setup.air, read.pinned ? &read.pinned->air : nullptr));
}

// Only the bombardment has a distribution of a run's figures; a link that pins
// a setup A has A's chances beside its own.
std::string distributionChart(const std::string& tool, const std::string& query) {
  const Command command = commandOf(tool);
  if (command != Command::bomb) return textOf(nullptr);
  const QuerySettings read = readQuery(command, query);
  return textOf(distributionView(read.setup.bomb, read.pinned ? &read.pinned->bomb : nullptr));
}

// The run that a seeded link shows, found by playing no more of its series
// than it takes; null for a link without a seed or a run to show.
std::string shownRun(const std::string& tool, const std::string& query) {
  const QuerySettings read = readQuery(commandOf(tool), query);
  if (!read.setup.seed || !read.show) return textOf(nullptr);
  return textOf(runView(read.setup, *read.show, findRun(read.setup, *read.setup.seed, *read.show)));
}

// Every one-step change of the link's settings with its exact odds, in the link's order.
std::string whatIf(const std::string& tool, const std::string& query) {
  const QuerySettings read = readQuery(commandOf(tool), query);
  return textOf(whatIfView(read.setup, read.order));
}

// The odds card of the link's settings, to print beside the map.
std::string oddsCard(const std::string& tool, const std::string& query) {
  return textOf(oddsCardView(readQuery(commandOf(tool), query).setup));
}

// The link's pinned setup A (its vs. settings) against its own setup B, from
// the link's seed where it has one; null for a link that pins nothing.
std::string versus(const std::string& tool, const std::string& query) {
  const QuerySettings read = readQuery(commandOf(tool), query);
  if (!read.pinned) return textOf(nullptr);
  return textOf(comparison(*read.pinned, read.setup));
}

// The best splits of the link's force by its aim (the mean where it has none),
// for the bombardment alone; progress(fractionDone), where given, hears how
// far the search has come.
std::string bestSplit(const std::string& tool, const std::string& query,
                      const emscripten::val& progress) {
  const Command command = commandOf(tool);
  if (command != Command::bomb) return textOf(nullptr);
  const QuerySettings read = readQuery(command, query);
  const SplitAim aim = read.bestSplit.value_or(SplitAim{});
  SplitProgress heard;
  if (progress.typeOf().as<std::string>() == "function") {
    heard = [&progress](double fractionDone) { progress(fractionDone); };
  }
  return textOf(bestSplitView(read.setup, aim, bestSplitQuery(read.setup, aim), heard));
}

std::string bestSplitTexts() { return textOf(bestSplitSearchWords()); }

std::string sharingTexts() { return textOf(sharingWords()); }

std::string comparingTexts() { return textOf(comparingWords()); }

std::string progressTexts() { return textOf(seriesProgressWords()); }

std::string gameTexts() { return textOf(gameWords()); }

// The Game tool's questions, asked of its link's query: its view, and the
// log with an event added (asked of a simulator's settings), removed or read
// from a file's text.
std::string luck(const std::string&, const std::string& query) { return textOf(gameView(query)); }

std::string addToGame(const std::string& tool, const std::string& query) {
  return textOf(addedToGame(tool, query));
}

std::string removeFromGame(const std::string&, const std::string& query) {
  return textOf(removedFromGame(query));
}

std::string openLog(const std::string&, const std::string& text) { return textOf(openedLog(text)); }

// The settings' situation in one line, for the system's share sheet; a link
// that pins a setup A names both.
std::string shareTitle(const std::string& tool, const std::string& query) {
  const QuerySettings read = readQuery(commandOf(tool), query);
  return textOf(read.pinned ? comparisonTitle(*read.pinned, read.setup)
                            : situationTitle(read.setup));
}

// The seed that a series of the link plays from: the link's own, else the
// time-of-day seed that quellstone-sim takes without --seed.
std::string seriesSeed(const std::string& tool, const std::string& query) {
  return textOf(chooseSeed(readQuery(commandOf(tool), query).setup));
}

// The page's questions, by the names it asks them with: each is asked of a
// tool and a link's query (openLog of a file's text), and answers with JSON's
// text, which the page's worker hands on as it is. This one table registers
// them and lists them for the worker (questions()); the binding's test holds
// quellstone.d.ts to it.
struct Question {
  const char* name;
  std::string (*answer)(const std::string& tool, const std::string& query);
};

constexpr std::array kQuestions{
    Question{"readSettings", &readSettings},
    Question{"oddsChart", &oddsChart},
    Question{"distributionChart", &distributionChart},
    Question{"shownRun", &shownRun},
    Question{"whatIf", &whatIf},
    Question{"oddsCard", &oddsCard},
    Question{"versus", &versus},
    Question{"shareTitle", &shareTitle},
    Question{"seriesSeed", &seriesSeed},
    Question{"luck", &luck},
    Question{"addToGame", &addToGame},
    Question{"removeFromGame", &removeFromGame},
    Question{"openLog", &openLog},
};

// The questions whose answer takes long enough to tell its progress: asked
// as the others are, with a function that hears it as well. The page ends
// the worker to cancel one.
struct Search {
  const char* name;
  std::string (*answer)(const std::string& tool, const std::string& query,
                        const emscripten::val& progress);
};

constexpr std::array kSearches{
    Search{"bestSplit", &bestSplit},
};

template <class Table>
std::string namesOf(const Table& table) {
  Json names = Json::array();
  for (const auto& entry : table) names.push_back(entry.name);
  return textOf(names);
}

std::string questions() { return namesOf(kQuestions); }

std::string searches() { return namesOf(kSearches); }

// The settings come from the query (bad values take their defaults, as
// readSettings reports); the seed is the one given, whatever the query holds.
class Series {
 public:
  Series(const std::string& tool, const std::string& query, std::uint32_t seed)
      : m_series(readQuery(commandOf(tool), query).setup, seed) {}

  std::int32_t advance(std::int32_t maxRuns) { return m_series.advance(maxRuns); }
  std::int32_t runsDone() const { return m_series.runsDone(); }
  std::int32_t runs() const { return m_series.runs(); }
  bool done() const { return m_series.done(); }

  // What quellstone-sim prints with --json --exact for the same settings and
  // seed, without its final line feed; empty before the series is done.
  std::string resultJson() const {
    return m_series.done() ? answerOf(m_series)->json().dump(2) : "";
  }

  // The result as the page lays it out; "null" before the series is done.
  std::string resultView() const {
    return textOf(m_series.done() ? viewOf(m_series) : Json(nullptr));
  }

  // What the windows' "Copy results" gives for the same settings and seed;
  // empty before the series is done.
  std::string resultCopy() const { return m_series.done() ? copyTextOf(m_series) : ""; }

 private:
  SlicedSeries m_series;
};

}  // namespace

EMSCRIPTEN_BINDINGS(quellstone) {
  for (const Question& question : kQuestions) emscripten::function(question.name, question.answer);
  for (const Search& search : kSearches) emscripten::function(search.name, search.answer);
  emscripten::function("questions", &questions);
  emscripten::function("searches", &searches);
  emscripten::function("bestSplitTexts", &bestSplitTexts);
  emscripten::function("tools", &tools);
  emscripten::function("describeSettings", &describeSettings);
  emscripten::function("sharingTexts", &sharingTexts);
  emscripten::function("comparingTexts", &comparingTexts);
  emscripten::function("progressTexts", &progressTexts);
  emscripten::function("gameTexts", &gameTexts);
  emscripten::class_<Series>("Series")
      .constructor<const std::string&, const std::string&, std::uint32_t>()
      .function("advance", &Series::advance)
      .function("runsDone", &Series::runsDone)
      .function("runs", &Series::runs)
      .function("done", &Series::done)
      .function("resultJson", &Series::resultJson)
      .function("resultView", &Series::resultView)
      .function("resultCopy", &Series::resultCopy);
}
