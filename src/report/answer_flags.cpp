/*
 * Holds the table of answer flags, the functions that read their values into the request, and the
 * check of whether the answers given can go together. Each row of kAnswerFlags joins a flag's
 * help, reader and rules, and its place in the table decides which problem is told first. The
 * check works in three passes: each answer against the others, then answers that need a series
 * where none is played, then the one table of CSV. The first problem found is returned as the
 * whole message. AnswersGiven must hold pointers to rows of this table, as answerFlags returns
 * them, because rows are matched by address.
 */
#include "answer_flags.h"

#include <algorithm>
#include <array>

#include "best_split_aim.h"
#include "link.h"
#include "run_choice.h"
#include "what_if_order.h"

namespace quellstone::report {
namespace {

// The rows keep spans over these arrays and not copies, so the arrays have to live as long as the
// table.
constexpr std::array<Command, 2> kSimulators{Command::air, Command::bomb};
constexpr std::array<Command, 1> kAirOnly{Command::air};
constexpr std::array<Command, 1> kBombOnly{Command::bomb};

// ---- Reading

// A switch sets its field of the request; it has no value to be wrong.
template <bool Request::*field>
Problem setSwitch(std::string_view, Request& request) {
  // The field is a template argument, so each switch gets a plain function of its own that a row's
  // read can point to.
  request.*field = true;
  return std::nullopt;
}

// The run is read against the setup it is shown from, which is B where the request already holds
// one. That is why the row of --versus has readFirst: read later, B would be missing here and the
// run would be checked against A.
Problem readShow(std::string_view value, Request& request) {
  RunChoice choice;
  const Setup& setup = setupToldOf(request);
  const Problem problem = readRunChoice(value, setup, choice);
  if (problem) return runChoiceProblemText(*problem, setup);
  request.show = choice;
  return std::nullopt;
}

// The table's function pointers take a command or a setup; the sweep allows the same word for
// either, so the parameter stays unnamed.
std::string_view sweepWords(Command) { return kSweepNames[0]; }
std::string sweepAllowed(const Setup&) { return std::string(kSweepNames[0]); }

// The index is needed only for the call: with one name to choose from, a value that is accepted
// can mean just that sweep.
Problem readSweep(std::string_view value, Request& request) {
  std::int32_t index = 0;
  if (Problem problem = readChoice(value, kSweepNames, index)) {
    return *problem + "; allowed values: " + std::string(kSweepNames[0]);
  }
  request.sweepCombatValue = true;
  return std::nullopt;
}

// The request is changed only once the name is accepted, so a refused value leaves the order as it
// was.
Problem readOrder(std::string_view value, Request& request) {
  std::string name;
  if (Problem problem = readWhatIfOrder(value, request.setup, name)) return problem;
  request.whatIfOrder = name;
  return std::nullopt;
}

// B's settings as --versus takes them, with an example in the command's own settings.
std::string versusAllowedText(std::string_view example) {
  return "settings in a link's words, name=value joined by &, such as " + std::string(example);
}

// These are kept as strings for the whole run because versusWords returns a view of them; a text
// built inside that function would be gone when the caller read it.
const std::string kAirVersusAllowed = versusAllowedText("cv=0&bounce=off");
const std::string kBombVersusAllowed =
    versusAllowedText("sf=25,2,4,7,10,14,19,25,25,0&repair-cost=off");

std::string_view versusWords(Command command) {
  return command == Command::air ? kAirVersusAllowed : kBombVersusAllowed;
}
std::string versusAllowed(const Setup& setup) { return std::string(versusWords(setup.command)); }

// The problem with a setting names it in the link's words, with its allowed values.
Problem readVersus(std::string_view value, Request& request) {
  // B starts as this request's setup with the changes applied, and is stored only when nothing was
  // wrong. Of several problems only the first is told. A value with no "=" that passes readChanges
  // is still refused, since B would then come from text that sets nothing by name.
  const QuerySettings read = readChanges(request.setup, value);
  if (!read.problems.empty()) return read.problems.front().message;
  if (value.find('=') == std::string_view::npos) {
    return inQuotes(value) + " names no setting; allowed values: " + versusAllowed(request.setup);
  }
  request.versus = read.setup;
  return std::nullopt;
}

std::string_view bestSplitWords(Command) { return kBestSplitAllowedInHelp; }

// The row marks the value as optional, so an empty one can arrive here; it goes to
// readBestSplitAim like any other, which decides what aim it stands for.
Problem readBestSplit(std::string_view value, Request& request) {
  SplitAim aim;
  if (Problem problem = readBestSplitAim(value, request.setup, aim)) return problem;
  request.bestSplit = aim;
  return std::nullopt;
}

// ---- The rows

const std::string kSweepMeaning =
    "one series per CV " + combatValueRange() + ", the other settings as given";
// The rows hold views of this string and of the one before it. Both must therefore be defined
// above kAnswerFlags: the objects of one source file are built from top to bottom, and a view
// taken too early would not see the text.
const std::string kSweepsEveryCv = "the sweep plays every CV " + combatValueRange();

// An exclusion is written on one side only. combinationProblem checks every answer given, so this
// row catches the pair whichever flag was typed first, and the message names the flag that owns
// the rule first.
constexpr std::array<Exclusion, 1> kShowExcludes{
    {{kSweepFlag, "a run belongs to one series, and the sweep plays one per CV"}}};
constexpr std::array<Exclusion, 1> kWhatIfExcludes{
    {{kSweepFlag, "the list changes one setup, and the sweep plays one per CV"}}};

// The row of --best-split stands before that of --versus, so this reason is the one told for the
// pair, and --versus needs no entry for it.
constexpr std::array<Exclusion, 2> kBestSplitExcludes{{
    {kShowFlag,
     "a run shown belongs to the series of the setup as given, and the best splits are other "
     "setups"},
    {kVersusFlag, "the best splits are of one setup, and --versus compares two"},
}};

constexpr std::string_view kVersusAlone = "--versus compares two series, side by side";
constexpr std::array<Exclusion, 2> kVersusExcludes{{
    {kSweepFlag, kVersusAlone},
    {kWhatIfFlag, kVersusAlone},
}};

// The card is a page of exact odds of its own: it plays no series and goes
// with no other answer; the air combat's tells every CV, and the
// bombardment's is the same for every setup. What needs a series is refused
// for that reason first.
constexpr std::string_view kCardIsExact = "the card's odds are exact: it plays no series";
constexpr std::string_view kCardAlone = "the card is a page of its own";
constexpr std::string_view kCardEveryCv = "the card tells every CV from -9 to 8";
constexpr std::string_view kCardEveryColumn =
    "the card is the same for every setup: one roll in each column, with factories enough that "
    "none caps it";

// The entries are tried from the top and the first one given ends the check: --cv together with
// --seed is refused for the CV's reason. Answers not listed here, such as --what-if, are refused
// by the row's alone.
constexpr std::array<Exclusion, 6> kAirCardExcludes{{
    {kCvFlag, kCardEveryCv},
    {kRunsFlag, kCardIsExact},
    {kSeedFlag, kCardIsExact},
    {kExactFlag, kCardIsExact},
    {kShowFlag, kCardIsExact},
    {kSweepFlag, kCardEveryCv},
}};
// The setup's own settings are refused as well, since the card would be the same with them. Here
// the runs come first, so --runs with a setting is refused because the odds are exact.
constexpr std::array<Exclusion, 9> kBombCardExcludes{{
    {kRunsFlag, kCardIsExact},
    {kStrategicFactorsFlag, kCardEveryColumn},
    {kFactoriesFlag, kCardEveryColumn},
    {kInterceptedFlag, kCardEveryColumn},
    {kFactoryDestructionFlag, kCardEveryColumn},
    {kRepairCostFlag, kCardEveryColumn},
    {kSeedFlag, kCardIsExact},
    {kExactFlag, kCardIsExact},
    {kShowFlag, kCardIsExact},
}};

// In the order their rules are checked, which decides the message where
// several apply: of what needs a series, the exact odds first; a run shown
// before the sweep; the comparison, which excludes what-if, after it.
const std::array<AnswerFlag, 10> kAnswerFlags{{
    {.name = kExactFlag,
     .commands = kSimulators,
     .meaning = "add the exact odds, worked out from the dice, beside the sampled figures",
     .read = setSwitch<&Request::exact>,
     .series = SeriesUse::toldOf},
    {.name = kShowFlag,
     .commands = kSimulators,
     .meaning =
         "after the series, show one of its runs die by die, and the command that plays it alone",
     .valueName = "RUN",
     .allowedInHelp = runChoicesInHelp,
     .allowed = allowedRunChoices,
     .read = readShow,
     .series = SeriesUse::toldOf,
     .csv = CsvUse::secondTable,
     .excludes = kShowExcludes},
    {.name = kSweepFlag,
     .commands = kAirOnly,
     .meaning = kSweepMeaning,
     .valueName = kSweepNames[0],
     .allowedInHelp = sweepWords,
     .allowed = sweepAllowed,
     .read = readSweep,
     .sweeps = {kCvFlag, kSweepNames[0], kSweepsEveryCv}},
    {.name = kDistributionFlag,
     .commands = kBombOnly,
     .meaning = "print the exact distribution of a run's points, factories and total: P(= k) and "
                "P(>= k) for every k, with the mean, the standard deviation, the median and the "
                "10th and 90th percentiles; with --versus, A's and B's side by side with B - A",
     .read = setSwitch<&Request::distribution>,
     .series = SeriesUse::setupAlone,
     .csv = CsvUse::ownTable,
     .tableName = "the distribution"},
    {.name = kWhatIfFlag,
     .commands = kSimulators,
     .meaning = "print every one-step change of the settings with its exact odds and their "
                "difference from now",
     .read = setSwitch<&Request::whatIf>,
     .series = SeriesUse::setupAlone,
     .csv = CsvUse::ownTable,
     .tableName = "the list",
     .excludes = kWhatIfExcludes},
    {.name = kByFlag,
     .commands = kSimulators,
     .meaning = "with --what-if, list the changes by how much they change the figure, the greatest "
                "change up or down first, changes that change it alike in the list's order",
     .valueName = "FIGURE",
     .allowedInHelp = whatIfOrdersInHelp,
     .allowed = allowedWhatIfOrders,
     .read = readOrder,
     .series = SeriesUse::setupAlone,
     .csv = CsvUse::ordersTable,
     .needs = {kWhatIfFlag, "--by orders the list of changes that --what-if prints"}},
    {.name = kBestSplitFlag,
     .commands = kBestSplitCommands,
     .meaning = kBestSplitMeaning,
     .valueName = "FIGURE:K",
     .valueOptional = true,
     .allowedInHelp = bestSplitWords,
     .allowed = allowedBestSplitAims,
     .read = readBestSplit,
     .series = SeriesUse::setupAlone,
     .csv = CsvUse::ownTable,
     .tableName = "the best splits",
     .excludes = kBestSplitExcludes},
    {.name = kVersusFlag,
     .commands = kSimulators,
     .meaning = "compare the setup as A with B, the same setup with these settings changed: both "
                "series from the same seed, side by side with B - A of their exact figures; with "
                "--show, a run of B's series",
     .valueName = "SETTINGS",
     .allowedInHelp = versusWords,
     .allowed = versusAllowed,
     .read = readVersus,
     .excludes = kVersusExcludes,
     .readFirst = true},
    {.name = kCardFlag,
     .commands = kAirOnly,
     .meaning = "print the odds card, a page to print and keep at the table: each side's exact "
                "chance of each outcome at every CV from -9 to 8, the other settings as given; "
                "plays no series",
     .read = setSwitch<&Request::card>,
     .series = SeriesUse::none,
     .csv = CsvUse::ownTable,
     .tableName = "the card",
     .excludes = kAirCardExcludes,
     .alone = kCardAlone},
    {.name = kCardFlag,
     .commands = kBombOnly,
     .meaning = "print the odds card, a page to print and keep at the table: what one roll "
                "destroys in each column of strategic factors, not intercepted and intercepted, "
                "with factories enough that none caps it: the mean points and factories and the "
                "chance of at least 1 to 5 points and of at least 1 to 3 factories; plays no "
                "series",
     .read = setSwitch<&Request::card>,
     .series = SeriesUse::none,
     .csv = CsvUse::ownTable,
     .tableName = "the card",
     .excludes = kBombCardExcludes,
     .alone = kCardAlone},
}};

// ---- The check

bool isGiven(const AnswersGiven& given, const AnswerFlag& answer) {
  // Compared by address and not by name, because two rows share the name of the card's flag, one
  // for each command.
  return std::find(given.answers.begin(), given.answers.end(), &answer) != given.answers.end();
}

// Compared by name, because exclusions and requirements name a flag and do not point to its row.
bool answerGiven(const AnswersGiven& given, std::string_view name) {
  return std::any_of(given.answers.begin(), given.answers.end(),
                     [&](const AnswerFlag* answer) { return answer->name == name; });
}

bool settingGiven(const AnswersGiven& given, std::string_view name) {
  return std::find(given.settings.begin(), given.settings.end(), name) != given.settings.end();
}

// The answers given that are so, in the table's order.
template <class Kept>
std::vector<const AnswerFlag*> givenWhere(const AnswersGiven& given, Kept kept) {
  // Walks the table and not the list given, so the result does not depend on the order of the
  // command line, and an answer given twice appears once.
  std::vector<const AnswerFlag*> answers;
  for (const AnswerFlag& answer : kAnswerFlags) {
    if (isGiven(given, answer) && kept(answer)) answers.push_back(&answer);
  }
  return answers;
}

std::string withReason(const std::string& text, std::string_view reason) {
  return text + " (" + std::string(reason) + ")";
}

// What the answer needs, what it cannot be given with, and what CSV cannot
// hold beside the series' table.
Problem problemWithOthers(const AnswerFlag& answer, const AnswersGiven& given) {
  // An empty flag means that the answer needs no other. For --by without --what-if the text starts
  // "--by needs --what-if; allowed: --by with --what-if", followed by the row's reason in
  // brackets.
  const Requirement& needed = answer.needs;
  if (!needed.flag.empty() && !answerGiven(given, needed.flag)) {
    const std::string name(answer.name);
    const std::string other(needed.flag);
    return withReason(name + " needs " + other + "; allowed: " + name + " with " + other,
                      needed.reason);
  }
  // An excluded flag may be an answer's or a setting's, and the entry does not say which, so both
  // lists are searched.
  for (const Exclusion& other : answer.excludes) {
    if (answerGiven(given, other.flag) || settingGiven(given, other.flag)) {
      return withReason(excludeEachOther(answer.name, other.flag), other.reason);
    }
  }
  // Comes after the exclusions so that a more exact reason wins. The answer itself is left out by
  // its address; without that, it would always exclude itself. For the card with --what-if, the
  // row of --what-if passes first, and then the card's is refused here.
  if (!answer.alone.empty()) {
    const auto others = givenWhere(given, [&](const AnswerFlag& a) { return &a != &answer; });
    if (!others.empty()) {
      return withReason(excludeEachOther(answer.name, others.front()->name), answer.alone);
    }
  }
  // The message names the setting first and then the flag with its value, since the flag alone
  // would not tell which setting is swept.
  const SweptSetting& swept = answer.sweeps;
  if (!swept.flag.empty() && settingGiven(given, swept.flag)) {
    const std::string sweep = std::string(answer.name) + " " + std::string(swept.word);
    return withReason(excludeEachOther(swept.flag, sweep), swept.reason);
  }
  // Refused whatever else is given, because the second table comes on top of the series' own. JSON
  // and the text for people can hold both, so the message offers them.
  if (answer.csv == CsvUse::secondTable && given.format == OutputFormat::csv) {
    const std::string name(answer.name);
    return std::string(kCsvFlag) + " with " + name + " would hold two tables; allowed: " + name +
           " for people or with " + std::string(kJsonFlag);
  }
  return std::nullopt;
}

const std::string kSeriesFlags = std::string(kRunsFlag) + " or " + std::string(kSeedFlag);

// Without a series there are no sampled figures to set the exact ones beside,
// nor a run to show. The first answer about the setup alone is named.
Problem problemWithoutSeries(const AnswersGiven& given) {
  // Past this line some given answer is about the setup alone or never goes with a series, since
  // playsSeries is false only then. So the list called alone below has a first element to name.
  if (playsSeries(given)) return std::nullopt;
  const auto needing =
      givenWhere(given, [](const AnswerFlag& a) { return a.series == SeriesUse::toldOf; });
  // With --exact and --what-if but neither --runs nor --seed, needing starts with --exact and
  // alone with --what-if, and both are named in the message.
  if (needing.empty()) return std::nullopt;
  const std::string name(needing.front()->name);
  const auto alone = givenWhere(given, [](const AnswerFlag& a) {
    return a.series == SeriesUse::setupAlone || a.series == SeriesUse::none;
  });
  return name + " needs a series, and " + std::string(alone.front()->name) +
         " plays none without " + kSeriesFlags + "; allowed: " + name + " with " + kSeriesFlags;
}

// CSV holds one table: a table of its own is printed alone, without the
// series' or another. The first answer with one is named.
Problem problemInCsv(const AnswersGiven& given) {
  // Only answers with a table of their own count here. An answer that just orders another's lines
  // adds no table, so --what-if with --by passes as one.
  if (given.format != OutputFormat::csv) return std::nullopt;
  const auto own = givenWhere(given, [](const AnswerFlag& a) { return a.csv == CsvUse::ownTable; });
  if (own.empty()) return std::nullopt;
  // Even a single table of its own is one too many once the series prints its lines too. The way
  // out is to drop the flags that ask for the series, or to take JSON.
  if (playsSeries(given)) {
    const std::string table(own.front()->tableName);
    return std::string(kCsvFlag) + " with " + std::string(own.front()->name) + " prints " + table +
           " alone; allowed: " + std::string(kCsvFlag) + " without " + std::string(kRunsFlag) +
           " and " + std::string(kSeedFlag) + ", or " + std::string(kJsonFlag) +
           " for the series and " + table + " together";
  }
  // No series is played here, so one table has the CSV to itself; two or more are refused below.
  if (own.size() == 1) return std::nullopt;
  // Named from the last back: "--what-if or --distribution".
  std::string names;
  for (auto answer = own.rbegin(); answer != own.rend(); ++answer) {
    names += (names.empty() ? "" : " or ") + std::string((*answer)->name);
  }
  return std::string(kCsvFlag) + " holds one table; allowed: " + names + " with " +
         std::string(kCsvFlag) + ", or " + std::string(kJsonFlag) + " for both";
}

}  // namespace

// Returns pointers into the table, which lives as long as the program. Callers should pass these
// on and not copies of rows, since the check finds rows by address. Of the two card rows, each
// command gets its own.
std::vector<const AnswerFlag*> answerFlags(Command command) {
  std::vector<const AnswerFlag*> flags;
  for (const AnswerFlag& flag : kAnswerFlags) {
    if (std::find(flag.commands.begin(), flag.commands.end(), command) != flag.commands.end()) {
      flags.push_back(&flag);
    }
  }
  return flags;
}

// An answer that never goes with a series decides first, so --seed cannot bring one back. With no
// answers given the result is true. With --what-if alone it is false, and with --what-if and
// --seed it is true.
bool playsSeries(const AnswersGiven& given) {
  const auto asked = [&](SeriesUse use) {
    return std::any_of(given.answers.begin(), given.answers.end(),
                       [&](const AnswerFlag* answer) { return answer->series == use; });
  };
  if (asked(SeriesUse::none)) return false;
  return !asked(SeriesUse::setupAlone) || settingGiven(given, kRunsFlag) ||
         settingGiven(given, kSeedFlag);
}

Problem combinationProblem(const AnswersGiven& given) {
  // The filter that keeps everything is there for the order: it puts the answers given into the
  // table's order, which decides whose problem is told.
  for (const AnswerFlag* answer : givenWhere(given, [](const AnswerFlag&) { return true; })) {
    if (Problem problem = problemWithOthers(*answer, given)) return problem;
  }
  // Both later checks look at all the answers together, so they run once, after each answer has
  // passed on its own.
  if (Problem problem = problemWithoutSeries(given)) return problem;
  return problemInCsv(given);
}

std::string excludeEachOther(std::string_view first, std::string_view second) {
  return std::string(first) + " and " + std::string(second) +
         " exclude each other; allowed: one of them";
}

}  // namespace quellstone::report
