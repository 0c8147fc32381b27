/*
 * Finds one run of a series, replays it die by die and tells it as text, as JSON and as a page's
 * view. The play functions and findRun turn a seed and a choice into a run's number and own seed;
 * shownRun then traces that run again from this seed alone. One trace yields both the JSON object
 * and an Account, the nested lines, outcome and key that the printer and the page share. For the
 * air combat the search moves the series' state and generator along with it, so the rest of the
 * series has to be played from exactly where the search stopped. A series without such a run gives
 * a null object and an account with nothing but a heading.
 */
#include "run_shown.h"

#include <string>
#include <vector>

#include "air_combat_odds.h"
#include "air_combat_trace.h"
#include "air_outcomes.h"
#include "bomb_figures.h"
#include "bombardment_trace.h"
#include "figure_texts.h"
#include "link.h"
#include "settings_text.h"

namespace quellstone::report {
namespace {

// The account of a run: lines, each with the lines under it.
struct Line {
  // Carries no indentation of its own: printLines adds it from the depth, and the page gets the
  // nesting instead.
  std::string text;
  // A vector of the type being defined is allowed since C++17, so the tree needs no pointers.
  std::vector<Line> lines;
};

// What a code or an abbreviation of the account stands for.
struct LegendEntry {
  std::string term;
  std::string meaning;
};

// accountHeading fills the heading, the command and the query; airAccount or bombAccount adds the
// rest. With no run to show, only the heading is set.
struct Account {
  std::string heading;
  std::vector<Line> lines;
  std::vector<std::string> outcome;
  std::vector<LegendEntry> legend;
  std::string command;
  std::string aloneQuery;  // a link's query of the command's series, its run shown
};

// Above the legend of the account's codes.
constexpr std::string_view kLegendTitle = "Key";

// What a bound reads as, by figure in the order of kBombFigures: "at least 20
// points", "at least 1 factory", "a total of at least 20"; a total has no noun.
struct BoundWords {
  // Ends in a space, as the number follows directly.
  std::string_view before;
  // Empty for the total, which boundText takes as the sign to write the bare number.
  std::string_view one;
  std::string_view many;
};

// Indexed by RunChoice::figure, so the rows must keep the order of kBombFigures. A figure added
// there without a row here would still compile and read as empty words.
constexpr std::array<BoundWords, kBombFigures.size()> kBoundWords{{
    {"at least ", "point", "points"},
    {"at least ", "factory", "factories"},
    {"a total of at least ", "", ""},
}};

// Meaningful only for a choice of kind bound, since figure and bound are left at 0 in the others.
// With figure 1 and bound 1 it gives "at least 1 factory"; with figure 2 and bound 20, "a total of
// at least 20".
std::string boundText(const RunChoice& choice) {
  const BoundWords& words = kBoundWords[choice.figure];
  return std::string(words.before) + (words.one.empty()
                                          ? std::to_string(choice.bound)
                                          : countText(choice.bound, words.one, words.many));
}

// What the run shown is the first with: "AX2", "at least 20 points"; nothing for a run by number.
std::string firstWithText(const RunChoice& choice) {
  switch (choice.kind) {
    case RunChoice::Kind::number: return "";
    case RunChoice::Kind::counter: return std::string(kTallyNames[choice.counter]);
    case RunChoice::Kind::bound: return boundText(choice);
  }
  // Reached only by a value outside the enumeration; without it the function could end without
  // returning a string.
  return "";
}

// " (the first with AX2)": why the run is the one shown.
std::string reasonText(const RunChoice& choice) {
  // A run chosen by number needs no reason, and firstWithText is empty for it: the brackets would
  // hold a sentence without its end.
  if (choice.kind == RunChoice::Kind::number) return "";
  return " (the first with " + firstWithText(choice) + ")";
}

// Above the command that plays the run alone.
constexpr std::string_view kAloneTitle = "This run alone";

// The series that plays the run alone: one run from the run's seed.
Setup aloneSetup(Setup setup, const RunStart& run) {
  // The setup came in by value, so cutting it to one run leaves the caller's series as it was.
  if (setup.command == Command::air) {
    setup.air.runs = 1;
  } else {
    setup.bomb.runs = 1;
  }
  setup.seed = run.seed;
  return setup;
}

// The part common to both simulators: a heading such as "Run 37 (the first with AX2), from seed
// 5", and the command and link query that replay the run alone. Lines, outcome and legend are left
// to the caller.
Account accountHeading(const RunChoice& choice, const RunStart& run, const Setup& setup) {
  Account account;
  account.heading = "Run " + std::to_string(run.number) + reasonText(choice) + ", from seed " +
                    std::to_string(run.seed);
  const Setup alone = aloneSetup(setup, run);
  Request request = requestOf(alone);
  // The lone series has a single run, so the default choice, number 1, is the right one whatever
  // number the run had in its series. Keeping 37 here would ask for a run beyond the end.
  request.show = RunChoice{};
  account.command = commandLineText(request);
  QuerySettings aloneLink;
  aloneLink.setup = alone;
  aloneLink.show = RunChoice{};
  account.aloneQuery = canonicalQuery(aloneLink);
  return account;
}

// ---- The air combat

std::string aircraft(bool active) {
  // In lower case to fit the middle of a sentence; rollText capitalizes the finished line.
  return active ? "the active aircraft" : "the inactive aircraft";
}
// The active side is at index 0 of kAirSides, an order that counterWords and outcomeText rely on
// too.
std::string_view sideKey(bool active) { return kAirSides[active ? 0 : 1].key; }

// The quotes set a code of the table, "dx2", apart from a counter such as DX2, which is written
// without them.
std::string codeText(AirCombatResult code) { return "\"" + std::string(resultText(code)) + "\""; }

// What each code of the table does to the aircraft fired at, by AirCombatResult.
constexpr std::array<std::string_view, kAirCombatResultCount> kCodeMeanings{
    "the aircraft fired at is destroyed, its pilot survives",
    "the aircraft fired at is destroyed, its pilot is killed",
    "the aircraft fired at is destroyed, its pilot survives",
    "the aircraft fired at is destroyed; its pilot survives over his own side's hex and is "
    "killed elsewhere",
    "the aircraft fired at aborts",
    "the aircraft fired at aborts",
    "nothing happens",
    "a bomber fired at clears through; a fighter fired at by a bomber may start a bounce round",
    "a bomber fired at clears through; a fighter fired at may start a bounce round",
};

constexpr std::string_view kColumnMeaning =
    "the firing aircraft's combat value minus its target's; a bounce round may move it by one";
constexpr std::string_view kNightShiftMeaning =
    "in a night mission the code of an aircraft that is no nightfighter moves one step toward "
    "\"dc\"";

// Looks for the counter in both sides' columns, as a row pairs the two counters of one outcome. A
// counter found in no row gets the last row, so callers must sort out kNoTally first, as
// effectText does.
const OutcomeRow& outcomeRowOf(TallyIndex counter) {
  for (const OutcomeRow& row : kOutcomeRows) {
    if (row.active == counter || row.inactive == counter) return row;
  }
  return kOutcomeRows.back();
}

// "Inactive side's aircraft, destroyed - pilot killed (DX2)".
std::string counterWords(TallyIndex counter) {
  const OutcomeRow& row = outcomeRowOf(counter);
  // outcomeRowOf does not say which column matched, so the side is worked out again: a counter
  // that is not the row's active one is taken as the inactive side's.
  const AirSide& side = kAirSides[row.active == counter ? 0 : 1];
  return std::string(side.names.aircraft) + ", " + uncapitalized(row.label) + " (" +
         std::string(kTallyNames[counter]) + ")";
}

// Why no run is shown: the outcome cannot happen with the setup's settings, or
// none of its series' runs came to it.
std::string noRunText(const Setup& setup, const RunChoice& choice) {
  const std::int32_t runs = runsOf(setup);
  const bool one = runs == 1;
  // The negation sits in a different place for one run, so the verb has to change with it: "the
  // one run did not end so", but "none of these 500 runs ended so".
  const std::string none =
      one ? "the one run did not " : "none of these " + std::to_string(runs) + " runs ";
  if (choice.kind == RunChoice::Kind::counter) {
    const std::string outcome = counterWords(choice.counter) + ": ";
    // The odds separate an outcome that the settings rule out from one that just did not turn up.
    // Only in the second case could more runs or another seed bring it.
    if (exactAirCombatOdds(setup.air).probability(choice.counter) == 0) {
      return outcome + "this outcome cannot happen with these settings.";
    }
    return outcome + none + (one ? "end so." : "ended so.");
  }
  // Reads "At least 20 points: none of these 500 runs destroyed so much." No odds are consulted
  // for a bound, so the text claims no more than what the series did.
  return capitalized(boundText(choice)) + ": " + none +
         (one ? "destroy so much." : "destroyed so much.");
}

// Over whose ground a "dx2" came down: it decides the pilot's fate.
std::string dx2Ground(const AirCombatSettings& settings, bool atActive) {
  // The hex of the side whose aircraft was hit, not of the side that fired.
  const std::int32_t own = atActive ? kActiveSideHex : kInactiveSideHex;
  // Must come before the comparison below, which knows only own and other and would put the sea on
  // the other side.
  if (settings.hexControl == kSeaArea) return "over the sea";
  return settings.hexControl == own ? "over its own side's hex" : "over the other side's hex";
}

// What a roll that affected no aircraft did: whether it started a bounce round, or why not.
std::string_view noEffectText(BounceStart bounce) {
  switch (bounce) {
    case BounceStart::notCalledFor: return "no effect";
    case BounceStart::started: return "a bounce round begins";
    case BounceStart::notAllowed: return "no effect: bounce combat is not allowed";
    case BounceStart::insideBounceRound: return "no effect: a bounce round starts none of its own";
    case BounceStart::afterAnEffect:
      return "no effect: an aircraft was affected already, so no bounce round begins";
  }
  return "";
}

// A roll that counts for an outcome is told by its counter and label, any other by what became of
// the bounce round. A pilot lost at sea reads: DX2, destroyed - pilot killed ("dx2" over the sea).
std::string effectText(const AirRollTrace& roll, const AirCombatSettings& settings) {
  // The code in force is the one after the night shift, if there was a shift; testing roll.code
  // would miss a "dx2" that only the shift produced.
  const AirCombatResult code = roll.shifted.value_or(roll.code);
  if (roll.counts != kNoTally) {
    std::string text = std::string(kTallyNames[roll.counts]) + ", " +
                       uncapitalized(outcomeRowOf(roll.counts).label);
    // The ground is named for this code alone, because here the same code can lead to two
    // different counters.
    if (code == AirCombatResult::dx2)
      text += " (" + codeText(code) + " " + dx2Ground(settings, roll.atActive) + ")";
    return text;
  }
  return std::string(noEffectText(roll.bounceStart));
}

// "column 0 (-1 + 1 for the bounce round)": where a bounce round moved the
// column, from what and by how much.
std::string columnText(const AirRollTrace& roll) {
  std::string text = "column " + signedText(roll.column);
  // ownColumn is the column before the bounce round's change, so the difference is the change
  // itself: from 0 to -1 it is -1, giving "column -1 (0 - 1 for the bounce round)".
  const int move = roll.column - roll.ownColumn;
  if (move == 0) return text;
  // The sign is written as an operator between spaces, so the number after it has to be printed
  // without its own.
  return text + " (" + signedText(roll.ownColumn) + (move > 0 ? " + " : " - ") +
         std::to_string(move > 0 ? move : -move) + " for the bounce round)";
}

// The trace stores only who is fired at; the firing aircraft is the other one, hence each
// !roll.atActive. The original code is printed first and the shifted one after it, so a reader can
// look up the dice in the table and then follow the shift.
std::string rollText(const AirRollTrace& roll, const AirCombatSettings& settings) {
  std::string text = aircraft(!roll.atActive) + " fires at " + aircraft(roll.atActive) + ": " +
                     std::to_string(roll.firstDie) + " + " + std::to_string(roll.secondDie) +
                     " = " + std::to_string(roll.firstDie + roll.secondDie) + " in " +
                     columnText(roll) + " gives " + codeText(roll.code);
  if (roll.shifted) {
    text += ", shifted at night to " + codeText(*roll.shifted) + " (" + aircraft(!roll.atActive) +
            " is no nightfighter)";
  }
  text += ": " + effectText(roll, settings);
  return capitalized(text);
}

// Calls itself for the bounce rounds of a roll, which puts their rolls two levels below it: first
// a "Bounce round" line, then the rolls. The recursion ends at rolls whose bounce is empty.
std::vector<Line> rollLines(const AirRoundTrace& round, const AirCombatSettings& settings) {
  std::vector<Line> lines;
  for (const AirRollTrace& roll : round.rolls) {
    Line line{rollText(roll, settings), {}};
    for (const AirRoundTrace& bounce : roll.bounce) {
      line.lines.push_back({"Bounce round", rollLines(bounce, settings)});
    }
    lines.push_back(std::move(line));
  }
  // A roll that was not made has no entry in round.rolls, so without this line the round would
  // seem to lack one. It comes last, after the roll whose bounce round prevented it.
  if (round.rollAtInactiveNotMade) {
    lines.push_back(
        {"The active aircraft does not fire: the bounce round has affected the "
         "inactive aircraft",
         {}});
  }
  return lines;
}

std::string outcomeText(bool active, const AirRunTrace& trace) {
  const TallyIndex counter = active ? trace.activeOutcome : trace.inactiveOutcome;
  std::string text = std::string(kAirSides[active ? 0 : 1].names.aircraft) + ": " +
                     outcomeRowOf(counter).label + " (" + std::string(kTallyNames[counter]) + ")";
  // The counter alone does not tell an aircraft that came through unaffected from one that a roll
  // gave this outcome; trace.cleared lists the counters to mark so.
  for (const TallyIndex cleared : trace.cleared) {
    if (cleared == counter) text += ", not affected in the run";
  }
  return text;
}

// Every code that a roll of the rounds gave, before and after the night
// shift, by AirCombatResult; and whether the night shifted any.
struct CodesSeen {
  std::array<bool, kAirCombatResultCount> codes{};
  bool shifted = false;
};

// Adds to what seen already holds, so one object gathers the codes of all rounds and, through the
// recursion, of the bounce rounds under their rolls.
void collectCodes(const std::vector<AirRoundTrace>& rounds, CodesSeen& seen) {
  for (const AirRoundTrace& round : rounds) {
    for (const AirRollTrace& roll : round.rolls) {
      // Both the code before the shift and the one after it are marked, since rollText prints both
      // and the key must explain each.
      seen.codes[static_cast<std::size_t>(roll.code)] = true;
      if (roll.shifted) {
        seen.codes[static_cast<std::size_t>(*roll.shifted)] = true;
        seen.shifted = true;
      }
      collectCodes(roll.bounce, seen);
    }
  }
}

// "AX2, AX1, AA, AC": the active side's aircraft destroyed - pilot killed, ...
LegendEntry countersEntry(const AirSide& side) {
  LegendEntry entry{"", "the " + uncapitalized(side.names.aircraft)};
  for (const OutcomeRow& row : kOutcomeRows) {
    // The first row is recognized by its address. It puts ": " after the side's name and no comma
    // before the first term; later rows are joined by ", ".
    const bool first = &row == kOutcomeRows.data();
    // side.counter is a pointer to a member of OutcomeRow: it selects the row's active or inactive
    // counter, so one loop serves both sides.
    entry.term += (first ? "" : ", ") + std::string(kTallyNames[row.*side.counter]);
    entry.meaning += (first ? ": " : ", ") + uncapitalized(row.label);
  }
  return entry;
}

// The column, the codes of the run's rolls and the night shift where there
// are rolls, then each side's counters.
std::vector<LegendEntry> airLegend(const AirRunTrace& trace) {
  std::vector<LegendEntry> legend;
  if (!trace.rounds.empty()) legend.push_back({"Column", std::string(kColumnMeaning)});
  CodesSeen seen;
  collectCodes(trace.rounds, seen);
  // Walks the codes in the order of AirCombatResult, not of their appearance, so each is listed
  // once and in the same order for every run.
  for (std::size_t code = 0; code < seen.codes.size(); ++code) {
    if (!seen.codes[code]) continue;
    legend.push_back(
        {codeText(static_cast<AirCombatResult>(code)), std::string(kCodeMeanings[code])});
  }
  if (seen.shifted) legend.push_back({"Night shift", std::string(kNightShiftMeaning)});
  for (const AirSide& side : kAirSides) legend.push_back(countersEntry(side));
  return legend;
}

Account airAccount(const Setup& setup, const RunChoice& choice, const RunStart& run,
                   const AirRunTrace& trace) {
  Account account = accountHeading(choice, run, setup);
  for (std::size_t i = 0; i < trace.rounds.size(); ++i) {
    account.lines.push_back(
        {"Round " + std::to_string(i + 1), rollLines(trace.rounds[i], setup.air)});
  }
  // Stands where the rounds would be, so that an account without rounds still says why.
  if (trace.bombersFoughtNoRound) {
    account.lines.push_back({"No round: two bombers never meet in combat", {}});
  }
  account.outcome = {outcomeText(true, trace), outcomeText(false, trace)};
  account.legend = airLegend(trace);
  return account;
}

// kNoTally stands for no counter and must not be used as an index into kTallyNames, so it becomes
// null.
Json counterJson(TallyIndex counter) {
  return counter == kNoTally ? Json(nullptr) : Json(kTallyNames[counter]);
}

// Nests as the trace does: a roll's "bounce" is a whole round object made by this same function,
// or null where the roll started none. "code" stays the code before the night shift, with the one
// after it in "shifted".
Json roundJson(const AirRoundTrace& round) {
  Json rolls = Json::array();
  for (const AirRollTrace& roll : round.rolls) {
    rolls.push_back(
        {{"fires", sideKey(!roll.atActive)},
         {"at", sideKey(roll.atActive)},
         {"dice", {roll.firstDie, roll.secondDie}},
         {"column", roll.column},
         {"code", resultText(roll.code)},
         {"shifted", roll.shifted ? Json(resultText(*roll.shifted)) : Json(nullptr)},
         {"counts", counterJson(roll.counts)},
         {"bounce", roll.bounce.empty() ? Json(nullptr) : roundJson(roll.bounce.front())}});
  }
  return {{"rolls", rolls}};
}

Json airRunJson(const RunStart& run, const AirRunTrace& trace) {
  Json rounds = Json::array();
  for (const AirRoundTrace& round : trace.rounds) rounds.push_back(roundJson(round));
  Json cleared = Json::array();
  for (const TallyIndex counter : trace.cleared) cleared.push_back(kTallyNames[counter]);
  return {{"number", run.number},
          {"seed", run.seed},
          {"rounds", rounds},
          {"cleared", cleared},
          {"outcome",
           {{"active", kTallyNames[trace.activeOutcome]},
            {"inactive", kTallyNames[trace.inactiveOutcome]}}}};
}

// ---- The bombardment

std::string damageText(const BombingDamage& damage) {
  return countText(damage.points, "point", "points") + ", " +
         countText(damage.factories, "factory", "factories");
}

constexpr std::string_view kFactorsMeaning =
    "the row's strategic factors, which choose the column of the bombing table";
constexpr std::string_view kNotInterceptedMeaning =
    "the bombers of a row that is not intercepted aim better: 1 more on the die";

// "column 4-6", "column 25+"; without factors no column applies.
std::string columnText(int column) {
  // Column 0 is the mark for a row without strategic factors and has no name to ask
  // bombingColumnName for.
  if (column == 0) return "no column (no strategic factors)";
  return "column " + bombingColumnName(column);
}

// Where the row's factories cut what the table gave: "; with 1 factory the
// row loses at most 1 of each: 1 point, 0 factories"; nothing where they cut nothing.
std::string capText(const BombingRoll& roll, std::int32_t factories) {
  // cell is what the table gave and damage what the row really loses. If they are equal the cap
  // changed nothing and is not mentioned, even for a row with few factories.
  if (roll.damage == roll.cell) return "";
  const std::string cap = factories == 0 ? "with no factories the row loses nothing"
                                         : "with " + countText(factories, "factory", "factories") +
                                               " the row loses at most " +
                                               std::to_string(factories) + " of each";
  return "; " + cap + ": " + damageText(roll.damage);
}

// Builds a line such as "Row 3 (5 SF, 2 factories): die 4 + 1 = 5, column 4-6 gives 1 point, 0
// factories". An intercepted row says "no +1" in place of the sum. What the table gives comes
// before the cap, so both steps can be checked.
std::string rowText(std::size_t row, const BombardmentTarget& target, const BombingRoll& roll,
                    bool factoriesCount) {
  std::string text = "Row " + std::to_string(row) + " (" + std::to_string(target.SF) + " SF, " +
                     countText(target.Fac, "factory", "factories") +
                     (target.Intercepted ? ", intercepted" : "") + "): die " +
                     std::to_string(roll.die);
  text += target.Intercepted ? ", no +1" : " + 1 = " + std::to_string(roll.modifiedDie);
  text += ", " + columnText(roll.column) + " gives " + damageText(roll.cell) +
          capText(roll, target.Fac);
  if (!factoriesCount) text += " (factories do not count: no factory destruction)";
  return text;
}

// "4, 9 and 1": a list of numbers in words.
std::string listText(const std::vector<std::int32_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Only the last number gets " and ": with 4, 9, 1 the second is joined by ", " and the third
    // by " and ". A single number gets no joiner.
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += std::to_string(numbers[i]);
  }
  return text;
}

// A roll that the table gives nothing for want of strategic factors.
bool withoutFactors(const BombingRoll& roll) {
  // bombAccount skips the rows for which this holds and rowsWithoutFactorsLine collects the same
  // ones, so each row is told exactly once. The second condition keeps a line of its own for a row
  // with any damage in its cell.
  return roll.column == 0 && roll.cell == BombingDamage{};
}

// Such rows in one line: "Rows 2 and 10 (no strategic factors): dice 4 and 1, nothing destroyed".
std::optional<Line> rowsWithoutFactorsLine(const BombardmentRunTrace& trace) {
  // Filled in step with dice: the first die in the text belongs to the first row named, and so on.
  std::vector<std::int32_t> rows;
  std::vector<std::int32_t> dice;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    const BombingRoll& roll = trace.rows[row];
    if (!withoutFactors(roll)) continue;
    // The trace counts rows from 0, the account from 1.
    rows.push_back(static_cast<std::int32_t>(row + 1));
    dice.push_back(roll.die);
  }
  if (rows.empty()) return std::nullopt;
  const bool one = rows.size() == 1;
  return Line{std::string(one ? "Row " : "Rows ") + listText(rows) + " (no strategic factors): " +
                  (one ? "die " : "dice ") + listText(dice) + ", nothing destroyed",
              {}};
}

// Empty, not zero, when the repair cost is left out: the text then omits the total and the JSON
// gives null. Both ask here, so they cannot disagree.
std::optional<std::int32_t> runTotal(const BombardmentSettings& settings,
                                     const BombardmentRunTrace& trace) {
  if (!settings.includeRepairCost) return std::nullopt;
  return totalWithRepairCost(trace.points, trace.factories);
}

Account bombAccount(const Setup& setup, const RunChoice& choice, const RunStart& run,
                    const BombardmentRunTrace& trace) {
  Account account = accountHeading(choice, run, setup);
  const BombardmentSettings& settings = setup.bomb;
  // Becomes true only through rows that get their own line, because just those print "+ 1";
  // otherwise the key would explain something the account does not show.
  bool aimedBetter = false;
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    const BombingRoll& roll = trace.rows[row];
    if (withoutFactors(roll)) continue;
    const BombardmentTarget& target = settings.targets[row];
    account.lines.push_back({rowText(row + 1, target, roll, settings.allowFactoryDestruction), {}});
    aimedBetter |= target.Intercepted == 0;
  }
  if (const std::optional<Line> line = rowsWithoutFactorsLine(trace))
    account.lines.push_back(*line);
  account.legend = {{"SF", std::string(kFactorsMeaning)}};
  if (aimedBetter) account.legend.push_back({"+ 1", std::string(kNotInterceptedMeaning)});
  std::string destroyed = "Destroyed in the run: " + damageText({trace.points, trace.factories});
  if (const auto total = runTotal(settings, trace)) {
    destroyed += ", total " + std::to_string(*total) + " (" + std::to_string(kFactoryRepairCost) +
                 " points a factory)";
  }
  account.outcome = {destroyed};
  return account;
}

// Lists all rows, including those that the account for people gathers in one line. Points and
// factories are the row's losses after the cap, not the table's cell.
Json bombRunJson(const BombardmentSettings& settings, const RunStart& run,
                 const BombardmentRunTrace& trace) {
  Json rows = Json::array();
  for (std::size_t row = 0; row < kTargetRows; ++row) {
    const BombingRoll& roll = trace.rows[row];
    rows.push_back({{"row", row + 1},
                    {"die", roll.die},
                    {"modified", roll.modifiedDie},
                    {"points", roll.damage.points},
                    {"factories", roll.damage.factories}});
  }
  const auto total = runTotal(settings, trace);
  return {{"number", run.number},
          {"seed", run.seed},
          {"rows", rows},
          {"points", trace.points},
          {"factories", trace.factories},
          {"total", total ? Json(*total) : Json(nullptr)}};
}

// ---- Either simulator

// The run's object and its account, from one trace; where no run ended so,
// null and an account whose heading says why, with nothing else.
struct ShownRun {
  Json json;
  Account account;
};

// The run comes as a number and a seed only, so it is played once more here with tracing on. The
// number serves the heading and the JSON; the seed decides the dice.
ShownRun shownRun(const Setup& setup, const RunChoice& choice, const std::optional<RunStart>& run) {
  if (!run) {
    Account none;
    none.heading = noRunText(setup, choice);
    // The null object is also the mark by which printForPeople knows to stop after the heading.
    return {nullptr, none};
  }
  if (setup.command == Command::air) {
    const AirRunTrace trace = traceAirRun(setup.air, run->seed);
    return {airRunJson(*run, trace), airAccount(setup, choice, *run, trace)};
  }
  const BombardmentRunTrace trace = traceBombardmentRun(setup.bomb, run->seed);
  return {bombRunJson(setup.bomb, *run, trace), bombAccount(setup, choice, *run, trace)};
}

// Two spaces a level: rounds start at the margin, rolls at 2, "Bounce round" at 4 and its rolls at
// 6.
void printLines(TextOut& out, const std::vector<Line>& lines, std::size_t depth) {
  for (const Line& line : lines) {
    out << std::string(2 * depth, ' ') << line.text << '\n';
    printLines(out, line.lines, depth + 1);
  }
}

// A line with nothing under it still gets "lines" as an empty array, so a reader can descend
// without testing for the key.
Json linesJson(const std::vector<Line>& lines) {
  Json list = Json::array();
  for (const Line& line : lines)
    list.push_back({{"text", line.text}, {"lines", linesJson(line.lines)}});
  return list;
}

Json legendJson(const std::vector<LegendEntry>& legend) {
  Json entries = Json::array();
  for (const LegendEntry& entry : legend) {
    entries.push_back({{"term", entry.term}, {"meaning", entry.meaning}});
  }
  return entries;
}

// Traces the run in its constructor and keeps the result by value. Printing and JSON then read the
// same finished account, in either order and as often as wanted.
class RunAttachment : public Attachment {
 public:
  RunAttachment(const Setup& setup, const RunChoice& choice, const std::optional<RunStart>& run)
      : m_shown(shownRun(setup, choice, run)) {}

  std::string key() const override { return "run"; }

  void printForPeople(TextOut& out) const override {
    const Account& account = m_shown.account;
    out << account.heading << '\n';
    // Without a run the rest of the account is empty, and going on would print titles with nothing
    // under them.
    if (m_shown.json.is_null()) return;
    printLines(out, account.lines, 0);
    for (const std::string& line : account.outcome) out << line << '\n';
    out << '\n' << kLegendTitle << '\n';
    for (const LegendEntry& entry : account.legend) {
      out << "  " << entry.term << ": " << entry.meaning << '\n';
    }
    out << '\n' << kAloneTitle << ": " << account.command << '\n';
  }

  Json json() const override { return m_shown.json; }

 private:
  ShownRun m_shown;
};

// Plays the air series up to the start of the run chosen: the run, if the
// series has one so, and the runs played before it (all of them if none).
FirstRunSearch playToAirRun(AirCombatState& state, LcgRandom& random, std::int32_t runs,
                            const RunChoice& choice) {
  // For a counter the search itself decides where to stop. Any other kind is taken by its number,
  // which must lie from 1 to the runs, as nothing here checks it.
  if (choice.kind == RunChoice::Kind::counter) {
    return addTestRunsUntil(state, random, runs, choice.counter);
  }
  // For run 37 this plays 36 runs, and for run 1 none. The generator's seed read on the next line
  // is the start of the chosen run only because these runs were played first.
  addTestRuns(state, random, choice.number - 1);
  return {RunStart{choice.number, random.seed()}, choice.number - 1};
}

}  // namespace

// Gives the tallies of the plain series although it stops on the way: state and random pass
// through both steps, so the dice fall as in one go. With 1000 runs and run 37 chosen, 36 runs are
// played, then 964.
AirSeriesShowing playAirSeriesShowing(const Setup& setup, std::uint32_t seed, bool exact,
                                      const RunChoice& choice) {
  AirCombatState state{setup.air, {}, {}};
  LcgRandom random(seed);
  const std::int32_t runs = setup.air.runs;
  const FirstRunSearch search = playToAirRun(state, random, runs, choice);
  // The search does not count the found run as played, so it is played here with the rest. If none
  // was found, played equals runs and nothing is added.
  addTestRuns(state, random, runs - search.played);
  return {airResultOf(setup.air, seed, state.tallies, exact), search.first};
}

// Unlike the air series, this one is played whole and the run is looked for separately; both start
// from the same seed, so the number found belongs to the series in the result.
BombSeriesShowing playBombSeriesShowing(const Setup& setup, std::uint32_t seed,
                                        const RunChoice& choice) {
  return {playBombardment(setup.bomb, seed), findRun(setup, seed, choice)};
}

// Uses the seed passed in, not setup.seed. An air run's start is known only after playing the runs
// before it; a bombardment run's seed is computed from the series' seed and the run's number.
std::optional<RunStart> findRun(const Setup& setup, std::uint32_t seed, const RunChoice& choice) {
  if (setup.command == Command::air) {
    AirCombatState state{setup.air, {}, {}};
    LcgRandom random(seed);
    return playToAirRun(state, random, setup.air.runs, choice).first;
  }
  // Stands as it is for a choice by number; a bound replaces it with the search's answer, which
  // may be empty.
  std::optional<std::int32_t> number = choice.number;
  if (choice.kind == RunChoice::Kind::bound) {
    // Must keep the order of kBombFigures, since choice.figure indexes it.
    constexpr std::array<RunFigure, kBombFigures.size()> kFigures{
        RunFigure::points, RunFigure::factories, RunFigure::total};
    number = firstBombardmentRunReaching(setup.bomb, seed, kFigures[choice.figure], choice.bound);
  }
  if (!number) return std::nullopt;
  return RunStart{*number, bombardmentRunSeed(seed, *number)};
}

// The run is traced during this call, so the attachment does not depend on the three arguments
// afterwards.
std::unique_ptr<Attachment> runAttachment(const Setup& setup, const RunChoice& choice,
                                          const std::optional<RunStart>& run) {
  return std::make_unique<RunAttachment>(setup, choice, run);
}

// The keys are the same with or without a run: what an empty account lacks comes out as empty
// arrays and strings, and only "run" turns null.
Json runView(const Setup& setup, const RunChoice& choice, const std::optional<RunStart>& run) {
  const ShownRun shown = shownRun(setup, choice, run);
  const Account& account = shown.account;
  return {{"run", shown.json},
          {"view",
           {{"title", "A run of the series, die by die"},
            {"heading", account.heading},
            {"lines", linesJson(account.lines)},
            {"outcome", account.outcome},
            {"legendTitle", kLegendTitle},
            {"legend", legendJson(account.legend)},
            {"commandTitle", kAloneTitle},
            {"command", account.command},
            {"aloneLink", "Open it on this page"},
            {"aloneQuery", account.aloneQuery}}}};
}

// For a counter or a bound only: with a run by number firstWithText is empty and the sentence
// would break off after "with".
std::string firstRunOfferText(const RunChoice& choice) {
  return "Show the first run with " + firstWithText(choice);
}

// The hint's upper limit comes from the setup, so it matches the range of numbers that the search
// accepts as a precondition.
Json runNumberChoice(const Setup& setup) {
  return {{"label", "Run number"},
          {"hint", "Any run of the series, from 1 to " + std::to_string(runsOf(setup)) +
                       ", shown die by die."},
          {"button", "Show this run"}};
}

}  // namespace quellstone::report
