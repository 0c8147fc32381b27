// A game's log: what its lines say, every bad line's message in the link's and
// the command line's words, and the log written back as a file and as a page
// link's query, each read again into the same events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_log.h"
#include "log_events.h"

namespace quellstone::report {
namespace {

using testing::eventsOf;

// The seven lines hold four events: the two comments and the blank line give none. A byte order
// mark before the first comment, Windows line ends and spaces around an event must not disturb the
// reading.
TEST(GameLog, ReadsTheLinksWordsAndWhatHappened) {
  const std::vector<GameEvent> events = eventsOf(
      "\xEF\xBB\xBF# the game of 12 May\r\n"
      "\n"
      "  air?cv=0&night=on&mine=active&ended=AX1,DC  \r\n"
      "# a raid of mine\n"
      "bomb?sf=14,14,2,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0"
      "&mine=bombers&destroyed=5,1\n"
      "air?active=fighter&inactive-nf=on&mine=inactive&ended=AC,DX2\n"
      "bomb?mine=targets&repair-cost=off&destroyed=3,1\n");
  // An assertion that ends the test, as the lines below index the events and would otherwise read
  // past the end of a shorter list.
  ASSERT_EQ(events.size(), 4u);

  // Built from a default event with only the line's own words changed. Comparing whole events
  // therefore also shows that settings the line leaves out, such as bounce and hex, stay at their
  // defaults, and that mine=active is the default side.
  AirCombatEvent first;
  first.settings.combatValue = 0;
  first.settings.nightMission = 1;
  first.activeEnded = kAX1;
  first.inactiveEnded = kDC;
  EXPECT_EQ(std::get<AirCombatEvent>(events[0]), first);

  // std::get throws when the event is of the other kind, so this also checks that a bomb line
  // became a raid.
  const auto& raid = std::get<RaidEvent>(events[1]);
  EXPECT_TRUE(raid.mineBombers);
  EXPECT_EQ(raid.points, 5);
  EXPECT_EQ(raid.factories, 1);
  // A list's values go to the rows in their order: the third value of sf=14,14,2 lands in
  // targets[2], and so does the lone 1 of the intercepted list.
  EXPECT_EQ(raid.settings.targets[2].SF, 2);
  EXPECT_EQ(raid.settings.targets[2].Intercepted, 1);
  EXPECT_EQ(raid.settings.targets[1].Fac, 2);
  EXPECT_EQ(raid.settings.targets[3].Fac, 0);
  EXPECT_TRUE(raid.settings.includeRepairCost);

  // The words become numbers and flags: active=fighter sets activeBomber to 0, inactive-nf=on sets
  // inactiveNightfighter to 1, and mine=inactive clears mineActive. The line names no cv, so the
  // default stays.
  const auto& theirs = std::get<AirCombatEvent>(events[2]);
  EXPECT_FALSE(theirs.mineActive);
  EXPECT_EQ(theirs.settings.activeBomber, 0);
  EXPECT_EQ(theirs.settings.inactiveNightfighter, 1);
  EXPECT_EQ(theirs.settings.combatValue, kAirCombatDefaults.combatValue);

  // mine=targets makes it a raid on the player. Without sf, fac and intercepted the line keeps all
  // the target rows of the defaults.
  const auto& onMe = std::get<RaidEvent>(events[3]);
  EXPECT_FALSE(onMe.mineBombers);
  EXPECT_FALSE(onMe.settings.includeRepairCost);
  EXPECT_EQ(onMe.settings.targets, kBombardmentDefaults.targets);
}

struct BadLog {
  const char* text;
  const char* problem;
};

// The tail shared by the messages about a wrong air parameter. The tests compare whole messages,
// so the order and the commas here have to match what the reader writes.
constexpr const char* kAirParameters =
    "allowed parameters: cv, bounce, night, hex, active, inactive, active-nf, inactive-nf, mine, "
    "ended";
// Told both when the ended value is missing and when it cannot be read. The active side's counter
// comes first, which is why DC,AX1 is refused although both counters exist.
constexpr const char* kEndedValues =
    "allowed values: the active side's counter (AX2, AX1, AA, AC), a comma and the inactive "
    "side's (DX2, DX1, DA, DC)";
// The limit of 50 is checked apart from the settings: 51,0 is not allowed at all, while 10,0 is a
// readable value that the defaults' rows cannot reach and gets another message.
constexpr const char* kDestroyedValues =
    "allowed values: two whole numbers from 0 to 50, separated by a comma: the points, then the "
    "factories";

// These helpers only append the tail, so the text handed over has to end with its own semicolon
// and space.
std::string withAir(const char* text) { return std::string(text) + kAirParameters; }
std::string withEnded(const char* text) { return std::string(text) + kEndedValues; }
std::string withDestroyed(const char* text) { return std::string(text) + kDestroyedValues; }

TEST(GameLog, TellsTheFirstProblemWithItsLine) {
  // The cases run from logs without events, through unknown words and unreadable values, to
  // outcomes that can be read but cannot happen with the line's settings. The last kind names what
  // is possible: the remaining pairs for an air combat, the ranges of points and factories for a
  // raid.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"",
       "the log holds no event; an event is a line such as air?ended=AX1,DC or "
       "bomb?destroyed=5,1"},
      {"# only a comment\n\n   \n",
       "the log holds no event; an event is a line such as air?ended=AX1,DC or "
       "bomb?destroyed=5,1"},
      {"air?ended=AC,DC\n# fine so far\n\nair?cv=12&ended=AC,DC\nhello\n",
       "line 4: cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8"},
      {"hello there",
       "line 1: \"hello there\" is not an event; an event is a link's query such "
       "as air?ended=AX1,DC or bomb?destroyed=5,1"},
      {"sea?cv=0", "line 1: unknown command \"sea\"; allowed commands: air, bomb"},
      {"air?bounce=maybe&ended=AC,DC",
       "line 1: bounce: \"maybe\" is not allowed; allowed values: on, off"},
      {"air?cv&ended=AC,DC",
       "line 1: cv: value missing; allowed values: whole numbers from -9 to 8"},
      {"air?cv=0", withEnded("line 1: ended: value missing; ")},
      {"air?ended", withEnded("line 1: ended: value missing; ")},
      {"air?ended=AX1", withEnded("line 1: ended: \"AX1\" is not allowed; ")},
      {"air?ended=DC,AX1", withEnded("line 1: ended: \"DC,AX1\" is not allowed; ")},
      {"air?ended=ax1,dc", withEnded("line 1: ended: \"ax1,dc\" is not allowed; ")},
      // Given twice, the last counts and each is read.
      {"air?ended=XX&ended=AC,DC", withEnded("line 1: ended: \"XX\" is not allowed; ")},
      {"air?inactive=bomber&ended=AX2,DC",
       "line 1: ended: \"AX2,DC\" cannot happen with these settings; possible: AC,DC"},
      {"air?bounce=off&active=fighter&cv=8&ended=AC,DC",
       "line 1: ended: \"AC,DC\" cannot happen with these settings; possible: AX2,DX2 AX2,DX1 "
       "AX2,DA AX2,DC AX1,DX2 AX1,DX1 AX1,DA AX1,DC AA,DX2 AA,DX1 AA,DA AA,DC AC,DX2 AC,DX1 "
       "AC,DA"},
      {"air?mine=me&ended=AC,DC",
       "line 1: mine: \"me\" is not allowed; allowed values: active, inactive"},
      {"air?mine=bombers&ended=AC,DC",
       "line 1: mine: \"bombers\" is not allowed; allowed values: active, inactive"},
      {"bomb?mine=active&destroyed=1,0",
       "line 1: mine: \"active\" is not allowed; allowed values: bombers, targets"},
      {"air?runs=10000&ended=AC,DC",
       withAir("line 1: \"runs\" belongs to a series, not to a game's event; ")},
      {"air?seed=4711&ended=AC,DC",
       withAir("line 1: \"seed\" belongs to a series, not to a game's event; ")},
      {"air?show=AX2&ended=AC,DC",
       withAir("line 1: \"show\" belongs to a series, not to a game's event; ")},
      {"air?vs.cv=3&ended=AC,DC",
       withAir("line 1: \"vs.cv\" belongs to a series, not to a game's event; ")},
      {"air?sf=1&ended=AC,DC", withAir("line 1: unknown parameter \"sf\"; ")},
      {"bomb?cv=0&destroyed=1,0",
       "line 1: unknown parameter \"cv\"; allowed parameters: sf, fac, intercepted, "
       "factory-destruction, repair-cost, mine, destroyed"},
      {"bomb?ended=AC,DC",
       "line 1: unknown parameter \"ended\"; allowed parameters: sf, fac, intercepted, "
       "factory-destruction, repair-cost, mine, destroyed"},
      {"bomb?sf=1,2&destroyed=0,0",
       "line 1: sf: \"1,2\" has 2 values, not 10; allowed values: ten whole numbers from 0 to 25, "
       "separated by commas"},
      {"bomb?mine=bombers", withDestroyed("line 1: destroyed: value missing; ")},
      {"bomb?destroyed=5,1,0", withDestroyed("line 1: destroyed: \"5,1,0\" has 3 values, not 2; ")},
      {"bomb?destroyed=5&destroyed=5,1",
       withDestroyed("line 1: destroyed: \"5\" has 1 value, not 2; ")},
      {"bomb?destroyed=5,-1",
       withDestroyed("line 1: destroyed: \"5,-1\" is not allowed (value 2 is \"-1\"); ")},
      {"bomb?destroyed=51,0",
       withDestroyed("line 1: destroyed: \"51,0\" is not allowed (value 1 is \"51\"); ")},
      // Each of the defaults' rows destroys a point and a factory at most; six may destroy one.
      {"bomb?destroyed=10,0",
       "line 1: destroyed: \"10,0\" cannot happen with these settings, whose target rows destroy "
       "from 3 to 9 points and from 0 to 6 factories"},
      {"bomb?factory-destruction=off&destroyed=5,1",
       "line 1: destroyed: \"5,1\" cannot happen with these settings, whose target rows destroy "
       "from 3 to 9 points and no factory"},
      {"bomb?sf=0,0,0,0,0,0,0,0,0,0&destroyed=1,0",
       "line 1: destroyed: \"1,0\" cannot happen with these settings, whose target rows destroy no "
       "point and no factory"},
      {"bomb?sf=25,25,25,25,25,25,25,25,25,25&fac=0,0,0,0,0,0,0,0,0,1&destroyed=2,1",
       "line 1: destroyed: \"2,1\" cannot happen with these settings, whose target rows destroy "
       "exactly 1 point and from 0 to 1 factories"},
      // Within the ranges, and yet no roll destroys a factory without a point.
      {"bomb?destroyed=3,4",
       "line 1: destroyed: \"3,4\" cannot happen with these settings, whose target rows destroy "
       "from 3 to 9 points and from 0 to 6 factories"},
  };
  for (const auto& [text, problem] : cases) {
    SCOPED_TRACE(text);
    const LogReading reading = readGameLog(text);
    EXPECT_EQ(reading.problem, problem);
    // A log is taken whole or not at all: a good event before the bad line, as in the third case,
    // is not handed back either.
    EXPECT_TRUE(reading.events.empty());
  }
}

// Every setting and both sides, each written and read back.
std::vector<GameEvent> variedEvents() {
  // Every line must be an outcome its settings allow, since the reader refuses others. The first
  // air line and the first bomb line name no settings, so they show that an event of pure defaults
  // survives the writing too.
  return eventsOf(
      "air?ended=AX1,DC\n"
      "air?cv=-9&bounce=off&night=on&hex=sea&active=fighter&inactive=bomber&active-nf=on"
      "&mine=inactive&ended=AX2,DC\n"
      "air?cv=8&inactive-nf=on&hex=active&ended=AC,DA\n"
      "air?active=bomber&inactive=bomber&ended=AC,DC\n"
      "bomb?destroyed=5,1\n"
      "bomb?sf=25,25,0,0,0,0,0,0,0,25&fac=5,5,5,5,5,5,5,5,5,5&intercepted=1,0,1,0,1,0,1,0,1,0"
      "&factory-destruction=on&repair-cost=off&mine=targets&destroyed=12,5\n"
      "bomb?factory-destruction=off&destroyed=4,0\n");
}

// The limit counts events, not lines: the opening comment takes a line but no place among the
// events.
TEST(GameLog, HoldsAtMostItsMostEventsAndNamesTheLineBeyond) {
  std::string log = "# a long campaign\n";
  for (std::size_t i = 0; i < kMostGameEvents; ++i) log += "air?ended=AC,DC\n";
  // Exactly the limit is still accepted; only one event more is refused.
  EXPECT_EQ(readGameLog(log).events.size(), kMostGameEvents);
  const LogReading beyond = readGameLog(log + "\nbomb?destroyed=5,1\n");
  // Going beyond the limit drops the whole log, not just the surplus event.
  EXPECT_TRUE(beyond.events.empty());
  EXPECT_EQ(beyond.problem, "line " + std::to_string(kMostGameEvents + 3) +
                                ": a log holds at most " + std::to_string(kMostGameEvents) +
                                " events");
  // A bad line beyond them is still told as bad.
  EXPECT_EQ(readGameLog(log + "air?cv=12&ended=AC,DC\n").problem,
            "line " + std::to_string(kMostGameEvents + 2) +
                ": cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8");
}

// The file form writes one event per line and spells out the settings, so a saved log does not
// lean on the defaults.
TEST(GameLog, WrittenAsAFileAndReadBackTheSame) {
  const std::vector<GameEvent> events = variedEvents();
  const std::string text = gameLogText(events);
  // Whole events are compared, so a setting lost or swapped on the way out or in shows up here.
  EXPECT_EQ(eventsOf(text), events);
  // Every setting is written out, the run count of a series not.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "air?cv=-1&bounce=on&night=off&hex=inactive&active=bomber&inactive=fighter"
            "&active-nf=off&inactive-nf=off&mine=active&ended=AX1,DC");
}

// The link form is the short one: it leaves out settings at their defaults, puts ~ between events
// and uses ; where a line has &. An & inside the log would end the log parameter and start
// another.
TEST(GameLog, WrittenAsALinksQueryAndReadBackTheSame) {
  const std::vector<GameEvent> events = variedEvents();
  const std::string query = gameLogQuery(events);
  const LogReading reading = readGameLogQuery(query);
  // Checked before the events, so that a query that cannot be read back shows its message rather
  // than only an empty list.
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(reading.events, events);
  // Only what differs from the defaults, in the order of a link's settings.
  EXPECT_TRUE(
      query.starts_with("log=air?ended=AX1,DC~air?cv=-9;bounce=off;night=on;hex=sea;active=fighter;"
                        "inactive=bomber;active-nf=on;mine=inactive;ended=AX2,DC~"))
      << query;
  // No character that a link's query or an address would take apart.
  EXPECT_EQ(query.find_first_of("&# %"), std::string::npos) << query;
}

// A link has no lines, so problems name the event by its place, from 1. Two ~ in a row enclose an
// empty event, which is refused as event 2, whereas a blank line in a file is skipped. An empty
// log and a missing one give the same message. Past an & the log is over, so cv=0 there is an
// unknown parameter of the query.
TEST(GameLog, ALinksQueryWithAProblemNamesTheEvent) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"log=air?ended=AC,DC~air?cv=12;ended=AC,DC",
       "event 2: cv: \"12\" is not allowed; allowed values: whole numbers from -9 to 8"},
      {"log=air?ended=AC,DC~~bomb?destroyed=5,1",
       "event 2: \"\" is not an event; an event is a link's query such as air?ended=AX1,DC or "
       "bomb?destroyed=5,1"},
      {"log=",
       "the log holds no event; an event is a line such as air?ended=AX1,DC or "
       "bomb?destroyed=5,1"},
      {"",
       "the log holds no event; an event is a line such as air?ended=AX1,DC or "
       "bomb?destroyed=5,1"},
      {"log=air?ended=AC,DC&cv=0", "unknown parameter \"cv\"; allowed parameters: log"},
  };
  for (const auto& [query, problem] : cases) {
    SCOPED_TRACE(query);
    EXPECT_EQ(readGameLogQuery(query).problem, problem);
  }
  // As an address may hold it, percent-encoded.
  EXPECT_EQ(readGameLogQuery("log=air%3Fcv%3D0%3Bended%3DAX1%2CDC").events,
            eventsOf("air?cv=0&ended=AX1,DC"));
}

// "Add to my game" from a simulator's setup, with its run count and seed.
TEST(GameLog, AnEventOfASimulatorsSetup) {
  // The run count and the seed belong to a series. They are set here to show that they do not
  // reach the event, which must equal one read from a line that names neither.
  report::Setup air = defaultSetup(Command::air);
  air.air.combatValue = 4;
  air.air.runs = 1000;
  air.seed = 4711;
  GameEvent event;
  // The event is handed back through the last argument, and the result holds only a problem:
  // nullopt means that the event was made.
  EXPECT_EQ(gameEventOf(air, "inactive", "AX1,DC", event), std::nullopt);
  EXPECT_EQ(event, eventsOf("air?cv=4&mine=inactive&ended=AX1,DC").front());
  // The refusals use the words a log line would get, but without a line or event number, as the
  // setup does not come from a log. The side and the outcome are judged by the setup's command:
  // 5,1 would do for a raid but is no air combat result.
  const struct {
    report::Setup setup;
    const char* mine;
    const char* outcome;
    const char* problem;
  } cases[] = {
      {air, "me", "AX1,DC", "mine: \"me\" is not allowed; allowed values: active, inactive"},
      {air, "active", "5,1",
       "ended: \"5,1\" is not allowed; allowed values: the active side's counter (AX2, AX1, AA, "
       "AC), a comma and the inactive side's (DX2, DX1, DA, DC)"},
      {defaultSetup(Command::bomb), "targets", "10,0",
       "destroyed: \"10,0\" cannot happen with these settings, whose target rows destroy from 3 "
       "to 9 points and from 0 to 6 factories"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(gameEventOf(c.setup, c.mine, c.outcome, event), c.problem);
  }
}

}  // namespace
}  // namespace quellstone::report
