// A game's luck as it is told: the sentences for people, the JSON of the
// contract with its keys in order, the CSV, and the page's views of the events
// and of a figure's distribution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game_log.h"
#include "log_events.h"
#include "luck.h"

namespace quellstone::report {
namespace {

using testing::eventsOf;

// A row of 1 factor, intercepted, destroys a point on 8 to 10 of its die: 3
// times in 10. Two bombers never fight: each clears through.
constexpr std::string_view kSmallRaids =
    "bomb?sf=1,0,0,0,0,0,0,0,0,0&intercepted=1,0,0,0,0,0,0,0,0,0&fac=5,0,0,0,0,0,0,0,0,0"
    "&destroyed=1,0\n"
    "bomb?sf=1,0,0,0,0,0,0,0,0,0&intercepted=1,0,0,0,0,0,0,0,0,0&fac=5,0,0,0,0,0,0,0,0,0"
    "&mine=targets&destroyed=1,0\n";

// Runs an answer through printAnswer into memory, so a test compares the text as printed in the
// given format and not just the values behind it.
std::string told(const Answer& answer, OutputFormat format) {
  TextOut out;
  printAnswer(out, format, answer);
  return out.str();
}

// Builds the whole expected text by hand and compares it in one go, so a change of wording, order,
// indentation or rounding anywhere in the answer fails here.
TEST(Luck, ForPeopleEachFigureInASentenceUnderItsEvents) {
  const auto answer = luckAnswer(
      eventsOf("air?active=bomber&inactive=bomber&ended=AC,DC\n" + std::string(kSmallRaids)));
  // The ending for a figure that could come out only one way. Two bombers clear through for
  // certain, so no share of games went better or worse and no percentage is told.
  constexpr std::string_view kSame = "; every game like yours ends the same\n";
  // The worth of the outcomes adds up over the combats. Here one combat that cleared through gives
  // 3, and as nothing else could happen the expected value is 3.0 too.
  const std::string outcome =
      "outcomes worth 3 where 3.0 were expected, each combat worth 0 if the pilot was killed, 1 "
      "if the aircraft was destroyed but the pilot survived, 2 if it aborted and 3 if it cleared "
      "through";
  // The three events are the one air combat and the two raids of kSmallRaids, which differ in
  // whose targets are bombed: the second has mine=targets and so counts as a raid on the player.
  std::string expected = "Your game: 3 events\nIn the one air combat:\n";
  for (const std::string side : {"Your aircraft: ", "Their aircraft: "}) {
    // The vector's type is spelled out because the list mixes string literals with a std::string,
    // and a bare braced list of mixed types can't be looped over.
    for (const std::string& figure : std::vector<std::string>{
             "0 pilots killed where 0.0 were expected", "0 destroyed where 0.0 were expected",
             "0 aborted where 0.0 were expected", "1 cleared through where 1.0 were expected",
             outcome}) {
      expected += "  " + side + figure + std::string(kSame);
    }
  }
  // A tie with the game's own result counts half. The raid destroys 0 points in 70 % of games and
  // 1 point in 30 %, so for the player's raid 70 + 30/2 = 85 % went worse. For the raid on him
  // more points are worse: none destroys more than 1, which leaves 30/2 = 15 %.
  expected +=
      "In your one raid:\n"
      "  Your raids: 1 point destroyed where 0.3 were expected; games like yours went worse for "
      "you 85 % of the time\n"
      "  Your raids: 0 factories destroyed where 0.0 were expected" +
      std::string(kSame) +
      "  Your raids: 1 point destroyed with the factories' repair cost where 0.3 were expected; "
      "games like yours went worse for you 85 % of the time\n"
      "In the one raid on you:\n"
      "  Raids on you: 1 point destroyed where 0.3 were expected; games like yours went worse for "
      "you 15 % of the time\n"
      "  Raids on you: 0 factories destroyed where 0.0 were expected" +
      std::string(kSame) +
      "  Raids on you: 1 point destroyed with the factories' repair cost where 0.3 were expected; "
      "games like yours went worse for you 15 % of the time\n";
  EXPECT_EQ(told(*answer, OutputFormat::people), expected);
}

// An object's keys in the order in which the Json holds them. The tests of order rest on Json
// keeping the order of the text it parsed: sorted keys would put "actual" before "figure".
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(Luck, JsonHoldsTheContractsKeysInOrder) {
  const std::vector<GameEvent> events =
      eventsOf("air?ended=AX1,DC\nair?cv=3&mine=inactive&ended=AC,DA\n" + std::string(kSmallRaids));
  // Parses the printed text instead of taking json() directly, so the order checked is the one
  // that a reader of the output gets.
  const Json json = Json::parse(told(*luckAnswer(events), OutputFormat::json));
  EXPECT_EQ(keysOf(json), std::vector<std::string>{"luck"});
  const Json& luck = json["luck"];
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  // The check above has a single key and needs none.
  EXPECT_EQ(keysOf(luck), (std::vector<std::string>{"events", "figures", "query"}));
  // Two air combats and two raids. The player is on a different side in each combat, yet both feed
  // the same my_aircraft and their_aircraft figures below.
  EXPECT_EQ(luck["events"], 4);
  std::vector<std::string> figures;
  for (const Json& figure : luck["figures"]) {
    EXPECT_EQ(keysOf(figure), (std::vector<std::string>{"figure", "actual", "expected", "p_at_most",
                                                        "p_at_least", "worse"}));
    figures.push_back(figure["figure"]);
  }
  EXPECT_EQ(figures,
            (std::vector<std::string>{
                "my_aircraft.pilot_killed", "my_aircraft.destroyed", "my_aircraft.aborted",
                "my_aircraft.cleared", "my_aircraft.outcome", "their_aircraft.pilot_killed",
                "their_aircraft.destroyed", "their_aircraft.aborted", "their_aircraft.cleared",
                "their_aircraft.outcome", "my_raids.points", "my_raids.factories", "my_raids.total",
                "their_raids.points", "their_raids.factories", "their_raids.total"}));
  // The figures are found by place: five for each of the two aircraft come first, so 10 is
  // my_raids.points, and after the three of the player's raids 13 is their_raids.points.
  const Json& points = luck["figures"][10];
  EXPECT_EQ(points["actual"], 1);
  EXPECT_NEAR(points["expected"].get<double>(), 0.3, 1e-15);
  // One point is the most this raid can destroy, so every game has at most that many, while only 3
  // in 10 have at least that many.
  EXPECT_NEAR(points["p_at_most"].get<double>(), 1.0, 1e-15);
  EXPECT_NEAR(points["p_at_least"].get<double>(), 0.3, 1e-15);
  // 0.7 for the games with no point, plus half of the 0.3 that tie.
  EXPECT_NEAR(points["worse"].get<double>(), 0.85, 1e-15);
  EXPECT_NEAR(luck["figures"][13]["worse"].get<double>(), 0.15, 1e-15);
  // The query opens this very log.
  EXPECT_EQ(readGameLogQuery(luck["query"].get<std::string>()).events, events);
}

// Only the families that have events; a family's total only where each of
// its raids includes the repair cost.
TEST(Luck, OnlyTheFiguresThatTheEventsMake) {
  struct Case {
    std::string log;
    std::vector<std::string> figures;
  };
  // In the second log one of the player's two raids has the repair cost off, so my_raids.total
  // drops out, while the raid on him keeps its total: a family is judged by its own raids alone.
  const std::vector<Case> cases{
      {"bomb?mine=targets&destroyed=5,1\n",
       {"their_raids.points", "their_raids.factories", "their_raids.total"}},
      {"bomb?destroyed=5,1\nbomb?repair-cost=off&destroyed=5,1\nbomb?mine=targets&destroyed=5,1\n",
       {"my_raids.points", "my_raids.factories", "their_raids.points", "their_raids.factories",
        "their_raids.total"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    const Json json = luckAnswer(eventsOf(c.log))->json();
    std::vector<std::string> figures;
    for (const Json& figure : json["luck"]["figures"]) figures.push_back(figure["figure"]);
    EXPECT_EQ(figures, c.figures);
  }
  const Json air = luckAnswer(eventsOf("air?ended=AX1,DC\n"))->json();
  // Five figures for each of the two aircraft, and none for raids, as the log has none.
  EXPECT_EQ(air["luck"]["figures"].size(), 10u);
}

TEST(Luck, CsvHoldsTheFiguresOfTheJson) {
  const auto answer = luckAnswer(eventsOf("air?ended=AX1,DC\n" + std::string(kSmallRaids)));
  const Json figures = answer->json()["luck"]["figures"];
  const std::string csv = told(*answer, OutputFormat::csv);
  std::vector<std::string> lines;
  // Splits at the newlines and counts on one after the last line too: start then lands on the size
  // of the text, which ends the loop without an empty extra line.
  for (std::size_t start = 0; start < csv.size();) {
    const std::size_t end = csv.find('\n', start);
    lines.push_back(csv.substr(start, end - start));
    start = end + 1;
  }
  // One line for the header and one for each figure. An ASSERT, because the loop below reads
  // lines[i + 1].
  ASSERT_EQ(lines.size(), figures.size() + 1);
  EXPECT_EQ(lines[0], "figure,actual,expected,p_at_most,p_at_least,worse");
  for (std::size_t i = 0; i < figures.size(); ++i) {
    SCOPED_TRACE(lines[i + 1]);
    const Json& figure = figures[i];
    std::vector<std::string> cells;
    // The last cell has no comma after it: find gives npos, substr takes the rest of the line, and
    // the break comes before start is moved on from npos.
    for (std::size_t start = 0;;) {
      const std::size_t comma = lines[i + 1].find(',', start);
      cells.push_back(lines[i + 1].substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], figure["figure"]);
    // Compared as text, so a whole number must be written as "1" and not as "1.0".
    EXPECT_EQ(cells[1], std::to_string(figure["actual"].get<int>()));
    // The shortest digits read back as the very same double.
    const char* const keys[] = {"expected", "p_at_most", "p_at_least", "worse"};
    // The first two cells are the figure's name and its actual value, so the four keys, in the
    // header's order, belong to cells 2 to 5.
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(std::strtod(cells[k + 2].c_str(), nullptr), figure[keys[k]].get<double>());
    }
  }
}

TEST(Luck, ThePagesListTellsEachEventsOwnLuck) {
  // The player has the inactive side in the combat, so the second of the two outcomes, DX2, is his
  // and the first, AC, is the opponent's.
  const Json view =
      luckEventsView(eventsOf("air?cv=2&active=fighter&mine=inactive&ended=AC,DX2\n" +
                              std::string(kSmallRaids) + "bomb?repair-cost=off&destroyed=5,1\n"));
  EXPECT_EQ(view["heading"], "Your game's events");
  const Json& events = view["events"];
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["number"], 1);
  EXPECT_EQ(events[0]["text"],
            "Air combat at CV +2, fighter vs. fighter; your aircraft, the inactive side's: "
            "destroyed - pilot killed; theirs: cleared through");
  EXPECT_EQ(events[0]["remove"], "Remove event 1");
  // An air combat tells the luck of both aircraft, the player's first, even where his is the
  // inactive one and stands second in the log.
  ASSERT_EQ(events[0]["chances"].size(), 2u);
  EXPECT_EQ(events[0]["chances"][0]["figure"], "my_aircraft.outcome");
  EXPECT_EQ(events[0]["chances"][1]["figure"], "their_aircraft.outcome");
  // The player's aircraft came off worst: nothing went worse for it.
  EXPECT_LT(events[0]["chances"][0]["worse"].get<double>(), 0.5);
  EXPECT_EQ(events[1]["text"],
            "Your raid, strategic bombardment of 10 targets, SF 1,0,0,0,0,0,0,0,0,0: 1 point and "
            "0 factories destroyed");
  // The whole list is compared, so the raid has just this one entry, and its chance must equal
  // 0.85 exactly, with no tolerance.
  EXPECT_EQ(events[1]["chances"], Json::parse(R"([{"figure": "my_raids.total", "worse": 0.85,
      "text": "Your raid: worse for you in 85 % of such raids"}])"));
  EXPECT_EQ(events[2]["chances"][0]["text"], "Raid on you: worse for you in 15 % of such raids");
  // Without the repair cost a raid's own luck is that of its points.
  EXPECT_EQ(events[3]["chances"][0]["figure"], "my_raids.points");
  // Compares the events read from both lines and not their text, so the line may be written
  // differently as long as it reads back as the same event.
  EXPECT_EQ(eventsOf(events[3]["line"].get<std::string>()),
            eventsOf("bomb?repair-cost=off&destroyed=5,1"));
}

TEST(Luck, ThePagesChartMarksTheGamesOwnValue) {
  const std::vector<GameEvent> events = eventsOf(kSmallRaids);
  const Json chart = luckDistributionView(events, "their_raids.points");
  EXPECT_EQ(chart["caption"], "Raids on you: points destroyed");
  EXPECT_EQ(chart["axis"], "Points destroyed, in the one raid on you");
  EXPECT_EQ(chart["actual"], 1);
  // The raid can destroy 0 points or 1, so the chart has two values, with k = 0 at index 0.
  ASSERT_EQ(chart["values"].size(), 2u);
  EXPECT_EQ(chart["values"][0]["label"], "0 points destroyed: 70.0 % of games like yours");
  EXPECT_EQ(chart["values"][1]["label"],
            "1 point destroyed: 30.0 % of games like yours (your game)");
  EXPECT_EQ(chart["values"][1]["actual"], true);
  // Fewer points destroyed on the player went better for him; the axis rises a step past 70 %.
  EXPECT_EQ(chart["values"][0]["side"], "better");
  EXPECT_EQ(chart["values"][1]["side"], "yours");
  // The same value, 0 points, changes sides with the family: on the player's own raid it is the
  // worse result.
  EXPECT_EQ(luckDistributionView(events, "my_raids.points")["values"][0]["side"], "worse");
  EXPECT_EQ(chart["legend"],
            Json::parse(R"([{"key": "worse", "label": "Games that went worse for you"},
      {"key": "yours", "label": "Your game"}, {"key": "better", "label": "Games that went better for you"}])"));
  EXPECT_EQ(chart["top"], 0.8);
  // The chances are compared as exact doubles. A step of 0.2 added up three times would give
  // 0.6000000000000001, which isn't the 0.6 expected here.
  EXPECT_EQ(chart["chanceTicks"], Json::parse(R"([{"chance": 0, "text": "0 %"},
      {"chance": 0.2, "text": "20 %"}, {"chance": 0.4, "text": "40 %"},
      {"chance": 0.6, "text": "60 %"}, {"chance": 0.8, "text": "80 %"}])"));
  // Null stands both for a known figure without events, as this log has no air combat, and for a
  // name that is no figure.
  EXPECT_EQ(luckDistributionView(events, "my_aircraft.destroyed"), nullptr);
  EXPECT_EQ(luckDistributionView(events, "nonsense"), nullptr);
}

// Of a long game the chart leaves out the values at either end that hold
// less than a millionth, but never the game's own, however far out.
TEST(Luck, ThePagesChartOfALongGame) {
  std::string log;
  // Each raid destroys 3 points, so the game's own value is 40 * 3 = 120, at the very low end of
  // the distribution.
  for (int raid = 0; raid < 40; ++raid) log += "bomb?destroyed=3,0\n";
  const Json chart = luckDistributionView(eventsOf(log), "my_raids.points");
  const Json& values = chart["values"];
  EXPECT_EQ(values.front()["k"], 120);  // every raid its fewest
  EXPECT_EQ(values.front()["actual"], true);
  EXPECT_LT(values.front()["p"].get<double>(), 1e-20);
  // However small, the chance must not be rounded to zero on its way into the chart.
  EXPECT_GT(values.front()["p"].get<double>(), 0.0);
  EXPECT_LT(values.back()["atLeast"].get<double>(), 2e-6);
  // With the line above this pins the cut: the last value shown still has a millionth of the games
  // at or beyond it, but less than two.
  EXPECT_GE(values.back()["atLeast"].get<double>(), 1e-6);
  EXPECT_LT(values.back()["k"].get<int>(), 360);
  double total = 0;
  int marked = 0;
  for (const Json& value : values) {
    total += value["p"].get<double>();
    marked += value["actual"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(marked, 1);
  // The chart starts at the lowest possible value, so only the top end is cut, and what is missing
  // there stays within the tolerance.
  EXPECT_NEAR(total, 1.0, 2e-6);
  // The likeliest value of a long game has a small chance: the axis ends a little above it.
  const double top = chart["top"];
  for (const Json& value : values) EXPECT_LE(value["p"].get<double>(), top);
  // Three to five ticks, counting the one at zero, make two to four steps.
  EXPECT_GE(chart["chanceTicks"].size(), 3u);
  EXPECT_LE(chart["chanceTicks"].size(), 5u);
  EXPECT_EQ(chart["chanceTicks"].back()["chance"], top);
  for (const Json& tick : chart["ticks"]) {
    EXPECT_GE(tick["k"].get<int>(), values.front()["k"].get<int>());
    EXPECT_LE(tick["k"].get<int>(), values.back()["k"].get<int>());
  }
}

}  // namespace
}  // namespace quellstone::report
