/*
 * Tells how lucky a game was: gameLuck turns its events into figures, each an actual value beside
 * the distribution of games like it, and the code here words them. LuckAnswer gives them as
 * sentences, JSON or CSV; the page's views add a chart of one figure and a list of the events with
 * each event's own chances. Both draw on the same word tables and on figureSentence, so a figure's
 * sentence reads alike in the two. A FigureLuck holds its figure as an index into kLuckFigures,
 * whose family and measure pick the words and build the figure's key.
 */
#include "luck.h"

#include <algorithm>
#include <cmath>

#include "air_outcomes.h"
#include "chart_axes.h"
#include "figure_texts.h"
#include "game_log.h"
#include "sharing.h"
#include "text_out.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

// The words that depend on whose aircraft or raids a figure is about. The key is the first half of
// a figure's key, so changing one changes what links and JSON readers must name.
struct FamilyWords {
  LuckFamily family;
  std::string_view key;   // "my_aircraft"
  std::string_view name;  // "Your aircraft"
  // The family's events: "Over the {} air combats:", where the aircraft
  // share theirs; for one event, told in a word ("In the one air combat:"),
  // and for any other number.
  std::string_view headingOne;
  std::string_view headingMany;
  std::string_view suchEvents;  // "such combats"
  std::string_view ofOneEvent;  // "Your raid"
};

// The two aircraft families must keep identical headings: familiesOf joins figures by the
// heading's text, so a change to one alone would split the air combats into two groups. Each
// heading ends in a colon, which eventsText drops.
constexpr std::array<FamilyWords, 4> kFamilyWords{{
    {LuckFamily::myAircraft, "my_aircraft", "Your aircraft",
     "In the one air combat:", "Over the {} air combats:", "such combats", "Your aircraft"},
    {LuckFamily::theirAircraft, "their_aircraft", "Their aircraft",
     "In the one air combat:", "Over the {} air combats:", "such combats", "Their aircraft"},
    {LuckFamily::myRaids, "my_raids", "Your raids",
     "In your one raid:", "Over your {} raids:", "such raids", "Your raid"},
    {LuckFamily::theirRaids, "their_raids", "Raids on you",
     "In the one raid on you:", "Over the {} raids on you:", "such raids", "Raid on you"},
}};

// The words that depend on what is counted. The key is the second half of a figure's key, after
// the dot.
struct MeasureWords {
  LuckMeasure measure;
  std::string_view key;    // "pilot_killed"
  std::string_view title;  // "Pilots killed"
  // A count of it: "{} pilot killed" for one, "{} pilots killed" for any other number.
  std::string_view one;
  std::string_view many;
};

// "outcomes worth {}" is the same for one and for many, since its number is a sum of worths and
// not a count of outcomes.
constexpr std::array<MeasureWords, 8> kMeasureWords{{
    {LuckMeasure::pilotKilled, "pilot_killed", "Pilots killed", "{} pilot killed",
     "{} pilots killed"},
    {LuckMeasure::destroyed, "destroyed", "Destroyed", "{} destroyed", "{} destroyed"},
    {LuckMeasure::aborted, "aborted", "Aborted", "{} aborted", "{} aborted"},
    {LuckMeasure::cleared, "cleared", "Cleared through", "{} cleared through",
     "{} cleared through"},
    {LuckMeasure::outcome, "outcome", "Outcomes", "outcomes worth {}", "outcomes worth {}"},
    {LuckMeasure::points, "points", "Points destroyed", "{} point destroyed",
     "{} points destroyed"},
    {LuckMeasure::factories, "factories", "Factories destroyed", "{} factory destroyed",
     "{} factories destroyed"},
    {LuckMeasure::total, "total", "Points destroyed with the factories' repair cost",
     "{} point destroyed with the factories' repair cost",
     "{} points destroyed with the factories' repair cost"},
}};

// The chart's values by whose game they are, and the legend's words for each.
constexpr std::string_view kWorseGames = "worse";
constexpr std::string_view kYourGame = "yours";
constexpr std::string_view kBetterGames = "better";
// The legend shows the sides in this order. The keys are the ones sideOf gives each charted value.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kChartSides{{
    {kWorseGames, "Games that went worse for you"},
    {kYourGame, "Your game"},
    {kBetterGames, "Games that went better for you"},
}};

// A single chance is told in whole percent: its meaning is in the sentence.
constexpr Telling kChanceTelling = Telling::axis;
// The chart leaves out the values at either end that together hold less.
constexpr double kLeastChartedTail = 1e-6;

// Each family needs its row in kFamilyWords: the search's result is dereferenced without a test
// for the end.
const FamilyWords& wordsOf(LuckFamily family) {
  return *std::find_if(kFamilyWords.begin(), kFamilyWords.end(),
                       [family](const FamilyWords& words) { return words.family == family; });
}

// As for the families, each measure needs its row in kMeasureWords.
const MeasureWords& wordsOf(LuckMeasure measure) {
  return *std::find_if(kMeasureWords.begin(), kMeasureWords.end(),
                       [measure](const MeasureWords& words) { return words.measure == measure; });
}

// The words for one or for any other number, its gap "{}", where they have
// one, filled in: for a number that does not come first (see countText), or
// that the words for one tell in a word. No formatting library for one gap,
// which the page would download.
std::string counted(std::string_view one, std::string_view many, long long count) {
  // Zero takes the words for many: a count of 0 points gives "0 points destroyed".
  std::string text(count == 1 ? one : many);
  const std::size_t gap = text.find("{}");
  // Words without a gap, such as "In the one air combat:", come back as they are. Only the first
  // gap is filled.
  return gap == std::string::npos ? text : text.replace(gap, 2, std::to_string(count));
}

std::string measureText(const LuckFigure& figure, int value) {
  const MeasureWords& words = wordsOf(figure.measure);
  return counted(words.one, words.many, value);
}

std::string headingOf(LuckFamily family, int events) {
  const FamilyWords& words = wordsOf(family);
  return counted(words.headingOne, words.headingMany, events);
}

// Rounds to whole tenths before writing: 1.84 becomes 18, told as 1.8.
std::string expectedText(double expected) { return tenthsText(std::llround(expected * 10)); }

// What became of an aircraft, by its side's counter: pilot killed, destroyed
// with the pilot surviving, aborted, cleared through.
constexpr std::array<std::string_view, kSideCounters> kFates{
    "the pilot was killed", "the aircraft was destroyed but the pilot survived", "it aborted",
    "it cleared through"};

// ", each combat worth 0 if the pilot was killed, 1 if ..., 3 if it cleared through"
std::string outcomeWorthText() {
  // The measure's enum value is the row's index, so the table's rows must stand in the order of
  // LuckMeasure. The row is then read by side counter, in step with kFates.
  const auto& worth = kAircraftMeasureValues[static_cast<std::size_t>(LuckMeasure::outcome)];
  std::string text = ", each combat worth ";
  for (std::size_t counter = 0; counter < kSideCounters; ++counter) {
    // With four counters, the second and third are led by a comma and the last by "and"; the first
    // follows "worth" directly.
    if (counter > 0) text += counter + 1 == kSideCounters ? " and " : ", ";
    text += std::to_string(worth[counter]) + " if " + std::string(kFates[counter]);
  }
  return text;
}

// True where the distribution holds a single value. No game can then go worse or better, and a
// chance of going worse would say nothing.
bool everyGameAlike(const FigureLuck& luck) {
  return luck.distribution.lowest() == luck.distribution.highest();
}

// A clause without a capital or a full stop, as figureSentence sets it after a semicolon.
std::string worseText(const FigureLuck& luck) {
  if (everyGameAlike(luck)) return "every game like yours ends the same";
  return "games like yours went worse for you " + boundedChanceText(luck.worse, kChanceTelling) +
         " of the time";
}

// "Your aircraft: 3 destroyed where 1.8 were expected; games like yours went
// worse for you 19 % of the time"
std::string figureSentence(const FigureLuck& luck) {
  const LuckFigure& figure = kLuckFigures[luck.figure];
  std::string text = std::string(wordsOf(figure.family).name) + ": " +
                     measureText(figure, luck.actual) + " where " + expectedText(luck.expected) +
                     " were expected";
  // The other measures are plain counts; an outcome total means nothing until the reader knows
  // what each end of a combat is worth.
  if (figure.measure == LuckMeasure::outcome) text += outcomeWorthText();
  return text + "; " + worseText(luck);
}

// "Your game: 12 events"
std::string gameHeading(std::size_t events) {
  return "Your game: " + countText(static_cast<std::int64_t>(events), "event", "events");
}

// A family's figures under its heading, as they are told.
struct FamilyFigures {
  std::string heading;  // "Over the 2 air combats:"
  // Pointers into the vector given to familiesOf, which must outlive the groups and stay unchanged
  // while they are used.
  std::vector<const FigureLuck*> figures;
};

// Joins neighbouring figures whose headings read the same, so "my aircraft" and "their aircraft"
// of the same 2 combats share one group. Only the last group is compared: a heading that came back
// after another would open a second group, so the order of the figures matters.
std::vector<FamilyFigures> familiesOf(const std::vector<FigureLuck>& figures) {
  std::vector<FamilyFigures> families;
  for (const FigureLuck& luck : figures) {
    std::string heading = headingOf(kLuckFigures[luck.figure].family, luck.events);
    if (families.empty() || families.back().heading != heading) {
      families.push_back({std::move(heading), {}});
    }
    families.back().figures.push_back(&luck);
  }
  return families;
}

// ---- The answer

class LuckAnswer : public Answer {
 public:
  // The figures are computed from m_events, not from the parameter, which has been moved from by
  // then. This relies on m_events being declared before m_figures, as members are initialized in
  // the order of their declaration.
  explicit LuckAnswer(std::vector<GameEvent> events)
      : m_events(std::move(events)), m_figures(gameLuck(m_events)) {}

  void printForPeople(TextOut& out) const override {
    out << gameHeading(m_events.size()) << '\n';
    for (const FamilyFigures& family : familiesOf(m_figures)) {
      out << family.heading << '\n';
      for (const FigureLuck* luck : family.figures) out << "  " << figureSentence(*luck) << '\n';
    }
  }

  Json json() const override {
    Json figures = Json::array();
    for (const FigureLuck& luck : m_figures) {
      figures.push_back({{"figure", luckFigureKey(kLuckFigures[luck.figure])},
                         {"actual", luck.actual},
                         {"expected", luck.expected},
                         {"p_at_most", luck.atMost},
                         {"p_at_least", luck.atLeast},
                         {"worse", luck.worse}});
    }
    // The library reads a braced list of pairs that each start with a string as an object, hence
    // the doubled braces around even the single key "luck". The query lets a reader of the JSON
    // open the same game by its log.
    return {{"luck",
             {{"events", eventCount()}, {"figures", figures}, {"query", gameLogQuery(m_events)}}}};
  }

  const std::vector<FigureLuck>& figures() const { return m_figures; }

  // The columns bear the names and the order of the JSON's fields for a figure; a new field needs
  // its place in both the header and the row.
  void printCsv(TextOut& out) const override {
    printCells(out, {"figure", "actual", "expected", "p_at_most", "p_at_least", "worse"}, ',');
    for (const FigureLuck& luck : m_figures) {
      printCells(out,
                 {luckFigureKey(kLuckFigures[luck.figure]), std::to_string(luck.actual),
                  shortestText(luck.expected), shortestText(luck.atMost),
                  shortestText(luck.atLeast), shortestText(luck.worse)},
                 ',');
    }
  }

 private:
  long long eventCount() const { return static_cast<long long>(m_events.size()); }

  std::vector<GameEvent> m_events;
  std::vector<FigureLuck> m_figures;
};

// ---- The page's list of the events

std::string sideName(bool active) {
  return uncapitalized(active ? kActiveSideNames.name : kInactiveSideNames.name);
}

// The offset within a side picks the row, so the active and the inactive side's counters for the
// same end share one label.
std::string outcomeName(TallyIndex counter) {
  return uncapitalized(kOutcomeRows[sideOffset(counter)].label);
}

std::string airEventText(const AirCombatEvent& event) {
  const bool mineActive = event.mineActive;
  // The event stores its ends by role, active and inactive, while the text tells them by owner:
  // with mineActive false, the player's end is inactiveEnded.
  const TallyIndex mine = mineActive ? event.activeEnded : event.inactiveEnded;
  const TallyIndex theirs = mineActive ? event.inactiveEnded : event.activeEnded;
  return capitalized(situationText(setupOf(event))) + "; your aircraft, the " +
         sideName(mineActive) + "'s: " + outcomeName(mine) + "; theirs: " + outcomeName(theirs);
}

std::string raidEventText(const RaidEvent& event) {
  return std::string(event.mineBombers ? "Your raid, " : "Raid on you, ") +
         situationText(setupOf(event)) + ": " + countText(event.points, "point", "points") +
         " and " + countText(event.factories, "factory", "factories") + " destroyed";
}

// The figures that tell an event's own luck: each aircraft's outcome, a
// raid's total or, without the repair cost, its points.
bool tellsEventLuck(const std::vector<FigureLuck>& figures, const FigureLuck& luck) {
  // Keeps one figure per aircraft or raid in the event list, and picks the page's first chart. A
  // raid with points, factories and a total is told by the total alone; points count only when no
  // figure in the whole list given is a total.
  const LuckMeasure measure = kLuckFigures[luck.figure].measure;
  if (measure == LuckMeasure::outcome || measure == LuckMeasure::total) return true;
  return measure == LuckMeasure::points &&
         std::none_of(figures.begin(), figures.end(), [](const FigureLuck& other) {
           return kLuckFigures[other.figure].measure == LuckMeasure::total;
         });
}

Json eventChanceJson(const FigureLuck& luck) {
  const FamilyWords& family = wordsOf(kLuckFigures[luck.figure].family);
  // Gives, for example, "worse for you in 19 % of such combats", which follows the family's words
  // for one event and a colon.
  const std::string text =
      everyGameAlike(luck) ? "the same in all " + std::string(family.suchEvents)
                           : "worse for you in " + boundedChanceText(luck.worse, kChanceTelling) +
                                 " of " + std::string(family.suchEvents);
  return {{"figure", luckFigureKey(kLuckFigures[luck.figure])},
          {"worse", luck.worse},
          {"text", std::string(family.ofOneEvent) + ": " + text}};
}

Json eventJson(const GameEvent& event, std::size_t number) {
  // The event is weighed as a game of its own, so its chances do not depend on the rest of the
  // log.
  const std::vector<FigureLuck> figures = gameLuck(std::span(&event, 1));
  Json chances = Json::array();
  for (const FigureLuck& luck : figures) {
    if (tellsEventLuck(figures, luck)) chances.push_back(eventChanceJson(luck));
  }
  // Whatever is no air combat is taken for a raid; a third kind of event would make std::get
  // throw, so it needs its own text here.
  const auto* air = std::get_if<AirCombatEvent>(&event);
  return {{"number", number},
          {"line", gameEventLine(event)},
          {"text", air ? airEventText(*air) : raidEventText(std::get<RaidEvent>(event))},
          {"chances", chances},
          {"remove", "Remove event " + std::to_string(number)}};
}

// ---- The page's chart of a figure

// The values the chart shows: all but a tiny tail at either end, and the game's own.
struct ChartedRange {
  // Both ends are charted themselves.
  int lowest;
  int highest;
};

ChartedRange chartedRange(const FigureLuck& luck) {
  const SumDistribution& sum = luck.distribution;
  int lowest = sum.lowest();
  // Sums the chances from the lowest value up until they reach the limit. With 4e-7 at 0, 5e-7 at
  // 1 and 0.01 at 2, the sum is 9e-7 after 1 and passes 1e-6 at 2, so the chart starts at 2.
  for (double below = 0; lowest < sum.highest(); ++lowest) {
    below += sum.probability(lowest);
    if (below >= kLeastChartedTail) break;
  }
  int highest = sum.highest();
  // Stops at the lowest value kept, so at least one value is left to chart.
  for (double above = 0; highest > lowest; --highest) {
    above += sum.probability(highest);
    if (above >= kLeastChartedTail) break;
  }
  // A game's own value in a cut tail widens the range again, along with the values between: a game
  // at 0 brings back both 0 and 1 where the cut left 2 as the lowest.
  return {std::min(lowest, luck.actual), std::max(highest, luck.actual)};
}

// Whose game a value is, beside the player's own: one that went worse for him or better.
std::string_view sideOf(const FigureLuck& luck, int k) {
  if (k == luck.actual) return kYourGame;
  // Where fewer is worse and the game has 3, a 2 gives true == true and is worse, a 4 gives false
  // == true and is better. Where fewer is not worse, the two change places.
  return (k < luck.actual) == kLuckFigures[luck.figure].fewerIsWorse ? kWorseGames : kBetterGames;
}

Json chartValuesJson(const FigureLuck& luck, const ChartedRange& range) {
  const SumDistribution& sum = luck.distribution;
  const LuckFigure& figure = kLuckFigures[luck.figure];
  // Starts from the chance cut off below the range, so that the running sums are those of the
  // whole distribution and not of the charted part.
  double atMost = sum.atMost(range.lowest - 1);
  // One entry more than there are values: a range of 2 to 5 has four values and a fifth entry for
  // the chance of more than 5, from which the loop below starts.
  std::vector<double> atLeast(static_cast<std::size_t>(range.highest - range.lowest + 2), 0.0);
  atLeast.back() = sum.atLeast(range.highest + 1);
  // Added up from the top rather than taken as 1 minus atMost, which would lose a very small upper
  // tail to rounding.
  for (int k = range.highest; k >= range.lowest; --k) {
    const auto i = static_cast<std::size_t>(k - range.lowest);
    atLeast[i] = atLeast[i + 1] + sum.probability(k);
  }
  Json values = Json::array();
  for (int k = range.lowest; k <= range.highest; ++k) {
    const double p = sum.probability(k);
    // Rounding in the sum could otherwise carry the chance slightly above 1.
    atMost = std::min(atMost + p, 1.0);
    const bool actual = k == luck.actual;
    values.push_back(
        {{"k", k},
         {"p", p},
         {"atMost", atMost},
         {"atLeast", atLeast[static_cast<std::size_t>(k - range.lowest)]},
         {"actual", actual},
         {"side", sideOf(luck, k)},
         {"label", measureText(figure, k) + ": " + boundedChanceText(p, Telling::chart) +
                       " of games like yours" + (actual ? " (your game)" : "")}});
  }
  return values;
}

std::string eventsText(LuckFamily family, int events) {
  std::string heading = headingOf(family, events);
  // Turns "Over the 2 air combats:" into "over the 2 air combats", to follow the measure's title
  // and a comma in the axis text.
  heading.pop_back();  // its colon
  return uncapitalized(heading);
}

Json chartJson(const FigureLuck& luck) {
  const LuckFigure& kind = kLuckFigures[luck.figure];
  const ChartedRange range = chartedRange(luck);
  // The tallest bar within the charted range sets the height of the chance axis.
  double likeliest = 0;
  for (int k = range.lowest; k <= range.highest; ++k) {
    likeliest = std::max(likeliest, luck.distribution.probability(k));
  }
  Json legend = Json::array();
  for (const auto& [side, label] : kChartSides) legend.push_back({{"key", side}, {"label", label}});
  Json chanceTicks = chanceTicksUpTo(likeliest);
  // The last tick is the top of the axis. It is read here because the answer below moves
  // chanceTicks away.
  const double top = chanceTicks.back()["chance"];
  return {{"figure", luckFigureKey(kind)},
          {"caption", std::string(wordsOf(kind.family).name) + ": " +
                          uncapitalized(wordsOf(kind.measure).title)},
          {"sentence", figureSentence(luck)},
          {"axis",
           std::string(wordsOf(kind.measure).title) + ", " + eventsText(kind.family, luck.events)},
          {"actual", luck.actual},
          {"legend", legend},
          {"chanceTicks", std::move(chanceTicks)},
          {"top", top},
          {"ticks", valueTicksJson(range.lowest, range.highest)},
          {"values", chartValuesJson(luck, range)}};
}

// The pointer leads into the vector given and lives no longer than it. Null means that this game
// has no such figure, even if the key is a known one.
const FigureLuck* figureNamed(const std::vector<FigureLuck>& figures, std::string_view key) {
  const auto named = std::find_if(figures.begin(), figures.end(), [&](const FigureLuck& luck) {
    return luckFigureKey(kLuckFigures[luck.figure]) == key;
  });
  return named == figures.end() ? nullptr : &*named;
}

// The page's counterpart of printForPeople, with the same groups and sentences, each figure also
// bearing its key and its chance of going worse.
Json figuresJson(const std::vector<FigureLuck>& figures, std::size_t events) {
  Json families = Json::array();
  for (const FamilyFigures& family : familiesOf(figures)) {
    Json told = Json::array();
    for (const FigureLuck* luck : family.figures) {
      told.push_back({{"figure", luckFigureKey(kLuckFigures[luck->figure])},
                      {"text", figureSentence(*luck)},
                      {"worse", luck->worse}});
    }
    families.push_back({{"heading", family.heading}, {"figures", told}});
  }
  return {{"heading", gameHeading(events)}, {"families", families}};
}

}  // namespace

// Family and measure joined by a dot, such as "my_aircraft.destroyed".
std::string luckFigureKey(const LuckFigure& figure) {
  return std::string(wordsOf(figure.family).key) + "." + std::string(wordsOf(figure.measure).key);
}

// The keys of the whole table in its order, whether or not a given game has events for them.
std::vector<std::string> luckFigureKeys() {
  std::vector<std::string> keys;
  for (const LuckFigure& figure : kLuckFigures) keys.push_back(luckFigureKey(figure));
  return keys;
}

std::unique_ptr<Answer> luckAnswer(std::vector<GameEvent> events) {
  return std::make_unique<LuckAnswer>(std::move(events));
}

Json luckEventsView(std::span<const GameEvent> events) {
  Json list = Json::array();
  // Events are numbered from 1 by their place in the log, so the numbers after a removed event
  // move down by one.
  for (std::size_t i = 0; i < events.size(); ++i) list.push_back(eventJson(events[i], i + 1));
  return {{"heading", "Your game's events"}, {"events", list}};
}

Json luckDistributionView(std::span<const GameEvent> events, std::string_view figure) {
  const std::vector<FigureLuck> figures = gameLuck(events);
  const FigureLuck* luck = figureNamed(figures, figure);
  // A key that names none of this game's figures answers null; luckPageView charts another figure
  // instead.
  return luck ? chartJson(*luck) : Json(nullptr);
}

// Needs at least one event: the chart falls back on a figure from the list, and the fallback is
// dereferenced without a test for the end.
Json luckPageView(std::span<const GameEvent> events, std::string_view figure) {
  const LuckAnswer answer(std::vector<GameEvent>(events.begin(), events.end()));
  // Refers to the answer's own figures, as charted does too, so the answer must live until the
  // view is built.
  const std::vector<FigureLuck>& figures = answer.figures();
  const FigureLuck* charted = figureNamed(figures, figure);
  if (!charted) {
    // With no figure asked for, or one the game lacks, the first that tells an event's luck is
    // charted: for a game with air combats, an outcome rather than a count such as pilots killed.
    charted = &*std::find_if(figures.begin(), figures.end(),
                             [&](const FigureLuck& luck) { return tellsEventLuck(figures, luck); });
  }
  // The command line's JSON is handed over as text, indented by two spaces, and not as an object
  // within this one.
  return {{"json", answer.json().dump(2)},
          {"figures", figuresJson(figures, events.size())},
          {"chart", chartJson(*charted)},
          {"events", luckEventsView(events)}};
}

}  // namespace quellstone::report
