// The Game tool's answers to the page: a game's link read into its views, its
// figure charted where the game has it, and the log changed by adding,
// removing and opening, each answered with the game's link anew or a problem
// in the command line's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_log.h"
#include "game_page.h"
#include "log_events.h"
#include "luck.h"

namespace quellstone::report {
namespace {

using testing::eventsOf;

// One air combat with the player on the inactive side and one raid on the player. The game thus
// has figures for both sides' aircraft and for their raids, but none for the player's own raids,
// which the charting test relies on.
constexpr std::string_view kLog =
    "air?cv=2&active=fighter&mine=inactive&ended=AC,DX2\n"
    "bomb?sf=25,25,0,0,0,0,0,0,0,0&fac=5,5,1,1,1,1,1,1,1,1&mine=targets&destroyed=8,2\n";

// Reading the log and writing it as a query gives the same spelling that the page's answers use,
// so the two can be compared as strings.
std::string queryOf(std::string_view log) { return gameLogQuery(eventsOf(log)); }

// Turns each line end into a Windows one, and expects text that has none yet: an existing \r\n
// would become \r\r\n.
std::string withCrLf(std::string_view text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The view is checked against the functions that print the same luck elsewhere, so page and
// command line cannot drift apart unnoticed.
TEST(GamePage, TheViewOfALinkIsTheLogsLuckAndItsFigureCharted) {
  const std::string query = queryOf(kLog);
  // A figure the game has is kept in the link and charted. One it lacks, such as my_raids.points
  // without a raid by the player, is dropped from the written query and the default is charted
  // instead, with no alert.
  const struct {
    std::string query;
    std::string written;  // the link's query as the page writes it back
    std::string charted;
  } cases[] = {
      // Without a figure, the first that tells an event's own luck.
      {query, query, "my_aircraft.outcome"},
      {query + "&figure=their_raids.factories", query + "&figure=their_raids.factories",
       "their_raids.factories"},
      // A figure the game does not have is not the link's.
      {query + "&figure=my_raids.points", query, "my_aircraft.outcome"},
  };
  const std::vector<GameEvent> events = eventsOf(kLog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Json view = gameView(c.query);
    EXPECT_EQ(view["query"], c.written);
    EXPECT_EQ(view["alert"], Json::array());
    EXPECT_EQ(view["title"], "Quellstone Simulator: your game of 2 events");
    EXPECT_EQ(view["file"], gameLogText(events));
    const Json& luck = view["luck"];
    TextOut json;
    printAnswer(json, OutputFormat::json, *luckAnswer(events));
    // The printed answer ends with a line break that the page's text lacks, hence the one added
    // before comparing.
    EXPECT_EQ(luck["json"].get<std::string>() + "\n", json.str());
    EXPECT_EQ(luck["chart"], luckDistributionView(events, c.charted));
    EXPECT_EQ(luck["events"], luckEventsView(events));
    EXPECT_EQ(luck["figures"]["heading"], "Your game: 2 events");
    // Only the kinds of event that the game holds get a family. The assertion guards the indexing
    // below.
    ASSERT_EQ(luck["figures"]["families"].size(), 2u);
    EXPECT_EQ(luck["figures"]["families"][0]["heading"], "In the one air combat:");
    // Five figures for each side's aircraft: pilot killed, destroyed, aborted, cleared and the
    // outcome.
    EXPECT_EQ(luck["figures"]["families"][0]["figures"].size(), 10u);
    EXPECT_EQ(luck["figures"]["families"][1]["heading"], "In the one raid on you:");
    // Each line as quellstone-sim tells it for people.
    TextOut people;
    printAnswer(people, OutputFormat::people, *luckAnswer(events));
    for (const Json& family : luck["figures"]["families"]) {
      for (const Json& figure : family["figures"]) {
        // The two leading spaces and the line break make the text match from the indent to the
        // line's end, so a figure that is only the first part of a longer line fails.
        EXPECT_NE(people.str().find("  " + figure["text"].get<std::string>() + "\n"),
                  std::string::npos)
            << figure["text"];
      }
    }
  }
}

// A game without events is a normal start and raises no alert, while a link that cannot be read
// gives its problem. Apart from the alert both answers look alike: no query, no luck, no file and
// a title of 0 events.
TEST(GamePage, AGameOfNoEventsYetOrABadLinkHasNoLuck) {
  const struct {
    std::string query;
    std::string alert;
  } cases[] = {
      {"", ""},
      {"log=", ""},
      {"figure=my_aircraft.outcome", ""},
      {"log=air?cv=12;ended=AC,DC",
       "event 1: cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8"},
      // Given twice, the last log counts and each is read.
      {"log=air?cv=12;ended=AC,DC&" + queryOf(kLog),
       "event 1: cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8"},
      {queryOf(kLog) + "&figure=luck",
       "figure: \"luck\" is not allowed; allowed values: my_aircraft.pilot_killed, "
       "my_aircraft.destroyed, my_aircraft.aborted, my_aircraft.cleared, my_aircraft.outcome, "
       "their_aircraft.pilot_killed, their_aircraft.destroyed, their_aircraft.aborted, "
       "their_aircraft.cleared, their_aircraft.outcome, my_raids.points, my_raids.factories, "
       "my_raids.total, their_raids.points, their_raids.factories, their_raids.total"},
      {queryOf(kLog) + "&seed=5", "unknown parameter \"seed\"; allowed parameters: log, figure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Json view = gameView(c.query);
    // A refused link is not written back, even when its log could be read and only the figure or
    // an extra parameter was wrong.
    EXPECT_EQ(view["query"], "");
    // An empty alert in the table stands for an empty list, not for a list holding an empty text.
    EXPECT_EQ(view["alert"], c.alert.empty() ? Json::array() : Json::array({c.alert}));
    EXPECT_EQ(view["luck"], nullptr);
    EXPECT_EQ(view["file"], "");
    EXPECT_EQ(view["title"], "Quellstone Simulator: your game of 0 events");
  }
}

// The page sends the new event's settings, side and outcome in one query, followed by the game's
// log so far. The answer carries the whole game's new link.
TEST(GamePage, AddingTakesTheSimulatorsSettingsAndWhatHappened) {
  const std::string log = queryOf(kLog);
  // The settings as the simulator's form writes them, its run count too.
  const Json added =
      addedToGame("air",
                  "cv=-3&runs=500&bounce=off&night=on&hex=sea&active=fighter&inactive=fighter"
                  "&active-nf=off&inactive-nf=on&mine=active&ended=AA,DX1&" +
                      log);
  EXPECT_EQ(added["alert"], Json::array());
  // The event's place in the game, from 1: it is added at the end, after the two of the log.
  EXPECT_EQ(added["event"], 3);
  const LogReading reading = readGameLogQuery(added["query"].get<std::string>());
  std::vector<GameEvent> expected = eventsOf(kLog);
  // The expected line leaves out what the form sent at its default, such as inactive=fighter and
  // active-nf=off, and the run count, which is no part of an event.
  expected.push_back(
      eventsOf("air?cv=-3&bounce=off&night=on&hex=sea&active=fighter"
               "&inactive-nf=on&ended=AA,DX1")[0]);
  EXPECT_EQ(reading.events, expected);
  // The first event of a game, and a raid on the player.
  const Json first =
      addedToGame("bomb", "runs=10&sf=0,0,0,0,0,0,0,0,25,25&mine=targets&destroyed=2,1");
  // Without a log in the query the event starts a new game and becomes its first.
  EXPECT_EQ(first["event"], 1);
  EXPECT_EQ(readGameLogQuery(first["query"].get<std::string>()).events,
            eventsOf("bomb?sf=0,0,0,0,0,0,0,0,25,25&mine=targets&destroyed=2,1"));
}

// Adding, removing and opening refuse in the same shape, so one loop can check them all.
TEST(GamePage, AChangeThatCannotBeMadeIsAProblem) {
  const std::string log = queryOf(kLog);
  // A problem in the event being added is told without a number, one in the log sent along with
  // its event number, and one in an opened file with its line. For removal the allowed range
  // follows the game's length: with two events, 3 is refused.
  const struct {
    Json answer;
    std::string alert;
  } cases[] = {
      {addedToGame("air", "active=bomber&inactive=bomber&mine=active&ended=AX1,DC&" + log),
       "ended: \"AX1,DC\" cannot happen with these settings; possible: AC,DC"},
      {addedToGame("air", "mine=mine&ended=AC,DC"),
       "mine: \"mine\" is not allowed; allowed values: active, inactive"},
      {addedToGame("bomb", "mine=bombers"),
       "destroyed: value missing; allowed values: two whole numbers from 0 to 50, separated by a "
       "comma: the points, then the factories"},
      {addedToGame("air", "cv=12&mine=active&ended=AC,DC"),
       "cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8"},
      {addedToGame("luck", "mine=active&ended=AC,DC"),
       "unknown command \"luck\"; allowed commands: air, bomb"},
      {addedToGame("air", "mine=active&ended=AC,DC&log=sea?cv=1"),
       "event 1: unknown command \"sea\"; allowed commands: air, bomb"},
      {removedFromGame(log + "&event=3"),
       "event: \"3\" is not allowed; allowed values: whole numbers from 1 to 2"},
      {removedFromGame(log), "event: value missing; allowed values: whole numbers from 1 to 2"},
      {openedLog("air?ended=AC,DC\nair?cv=12&ended=AC,DC\n"),
       "line 2: cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8"},
      {openedLog("# nothing yet\n"),
       "the log holds no event; an event is a line such as air?ended=AX1,DC or "
       "bomb?destroyed=5,1"},
  };
  for (const auto& [answer, alert] : cases) {
    SCOPED_TRACE(alert);
    // Null rather than an empty text: "log=" is the valid link of an empty game, so a refusal has
    // to be told apart from it.
    EXPECT_EQ(answer["query"], nullptr);
    EXPECT_EQ(answer["alert"], Json::array({alert}));
    EXPECT_EQ(answer["event"], nullptr);
  }
}

// The log has one event of each kind, so the query left after a removal shows which of the two
// went.
TEST(GamePage, RemovingAndOpeningGiveTheGamesLink) {
  const std::string log = queryOf(kLog);
  EXPECT_EQ(
      removedFromGame(log + "&event=1")["query"],
      queryOf("bomb?sf=25,25,0,0,0,0,0,0,0,0&fac=5,5,1,1,1,1,1,1,1,1&mine=targets&destroyed=8,2"));
  EXPECT_EQ(removedFromGame(log + "&event=2")["query"],
            queryOf("air?cv=2&active=fighter&mine=inactive&ended=AC,DX2"));
  // The first answer's query is fed into the second removal, as the page would do it. Taking out
  // the last event is allowed and leaves an empty log rather than a problem.
  EXPECT_EQ(removedFromGame(removedFromGame(log + "&event=2")["query"].get<std::string>() +
                            "&event=1")["query"],
            "log=");
  // The byte order mark, the comment and the Windows line ends leave no trace in the link: it
  // equals the one made from the plain log.
  const Json opened = openedLog("\xEF\xBB\xBF# Tuesday\r\n" + withCrLf(kLog));
  EXPECT_EQ(opened["query"], log);
  EXPECT_EQ(opened["alert"], Json::array());
  // What "Save the log" writes opens as the same game.
  EXPECT_EQ(openedLog(gameView(log)["file"].get<std::string>())["query"], log);
}

}  // namespace
}  // namespace quellstone::report
