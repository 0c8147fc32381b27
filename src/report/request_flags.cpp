/*
 * Holds, per command, a constant table of flags that pairs help texts with the functions that read
 * a value. Each reader checks its value against request.setup and fills one field of the request,
 * so the setup must be finished before a reader is called. On a problem it returns the text and
 * leaves that field alone.
 */
#include "request_flags.h"

#include <array>

#include "link.h"
#include "run_choice.h"

namespace quellstone::report {
namespace {

// The flag tables keep only a view of this string, so it must be defined above them: within a
// file, initialisation at run time follows the order of definition.
const std::string kSweepMeaning =
    "one series per CV " + combatValueRange() + ", the other settings as given";

constexpr std::string_view kShowMeaning =
    "after the series, show one of its runs die by die, and the command that plays it alone";

Problem readShow(std::string_view value, Request& request) {
  RunChoice choice;
  const Problem problem = readRunChoice(value, request.setup, choice);
  // The reader of run choices names only the problem; the allowed values are added here, as
  // RequestFlag::read has to return the text whole.
  if (problem) return runChoiceProblemText(*problem, request.setup);
  request.show = choice;
  return std::nullopt;
}

// What --show takes, in words for any setup of the command.
constexpr RequestFlag showFlag(std::string_view allowedInHelp) {
  return {kShowFlag, "RUN", kShowMeaning, allowedInHelp, allowedRunChoices, readShow};
}

constexpr std::string_view kVersusMeaning =
    "compare the setup as A with B, the same setup with these settings changed: both series from "
    "the same seed, side by side with B - A of their exact figures";
constexpr std::string_view kVersusAllowed =
    "settings in a link's words, name=value joined by &, such as cv=0&bounce=off";

// The setup is ignored, as the words suit any; the parameter is there to fit RequestFlag::allowed.
std::string versusAllowed(const Setup&) { return std::string(kVersusAllowed); }

// The problem with a setting names it in the link's words, with its allowed values.
Problem readVersus(std::string_view value, Request& request) {
  const QuerySettings read = readChanges(request.setup, value);
  if (!read.problems.empty()) return read.problems.front().message;
  // Reached only if no setting had a problem. A value without "=" changes nothing, and is refused
  // here instead of comparing the setup with itself.
  if (value.find('=') == std::string_view::npos) {
    return inQuotes(value) + " names no setting; allowed values: " + std::string(kVersusAllowed);
  }
  request.versus = read.setup;
  return std::nullopt;
}

constexpr RequestFlag kVersusRequestFlag{kVersusFlag,    "SETTINGS",    kVersusMeaning,
                                         kVersusAllowed, versusAllowed, readVersus};

// The page shows every CV at once in its chart instead.
const std::array<RequestFlag, 3> kAirRequestFlags{{
    {kSweepFlag, kSweepNames[0], kSweepMeaning, kSweepNames[0],
     [](const Setup&) { return std::string(kSweepNames[0]); },
     [](std::string_view v, Request& r) {
       std::int32_t index = 0;
       if (Problem problem = readChoice(v, kSweepNames, index)) {
         return Problem{*problem + "; allowed values: " + std::string(kSweepNames[0])};
       }
       r.sweepCombatValue = true;
       // An empty Problem means success. Returning std::nullopt would not compile here, as both
       // returns of the lambda must have one type.
       return Problem{};
     }},
    showFlag("a run number from 1 to the runs, or a counter AX2, AX1, AA, AC, DX2, DX1, DA or DC "
             "(any case): the first run that added one to it"),
    kVersusRequestFlag,
}};

const std::array<RequestFlag, 2> kBombRequestFlags{{
    showFlag("a run number from 1 to the runs, or points:K, factories:K or total:K (total "
             "only with the repair cost): the first run that destroyed at least K"),
    kVersusRequestFlag,
}};

}  // namespace

std::span<const RequestFlag> requestFlags(Command command) {
  if (command == Command::air) return kAirRequestFlags;
  return kBombRequestFlags;
}

}  // namespace quellstone::report
