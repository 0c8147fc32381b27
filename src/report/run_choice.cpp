/*
 * Converts between text and the choice of one run: by its number, by a counter in air combat, or
 * by a bound on a figure in a bombardment. readRunChoice tries the number first and then the form
 * that suits the command. The readers write their result only on success, and the texts of allowed
 * values take their limits from the same functions as the readers, so both must change together.
 */
#include "run_choice.h"

#include <algorithm>

#include "bomb_figures.h"

namespace quellstone::report {
namespace {

// Must stay one character long: readFigureBound skips exactly one to reach the number.
constexpr std::string_view kBoundMark = ":";

// The most that a run of the setup destroys of each figure.
std::int32_t mostOfRun(const Setup& setup, std::size_t figure) {
  // The limit comes from the exact distribution of one run, so it follows the setup's targets and
  // whether factories may be destroyed.
  const RunDistribution run =
      RunDistribution::ofRun(setup.bomb.targets, setup.bomb.allowFactoryDestruction);
  return (run.*kBombFigures[figure].distribution)().highest();
}

bool boundable(const Setup& setup, std::size_t figure) {
  return kBombFigures[figure].shownWith(setup.bomb);
}

// The problem names the text as given, not as its upper case was read.
Problem readCounter(std::string_view text, RunChoice& into) {
  std::int32_t counter = 0;
  if (readChoice(upperCase(text), kTallyNames, counter)) return notAllowed(text);
  // The 1 and the zeros only fill the fields that this kind does not use; runChoiceText reads just
  // the field that belongs to the kind.
  into = {RunChoice::Kind::counter, 1, static_cast<TallyIndex>(counter), 0, 0};
  return std::nullopt;
}

Problem readBound(std::string_view text, const Setup& setup, RunChoice& into) {
  FigureBound bound;
  if (Problem problem = readFigureBound(text, setup, mostOfRun, bound)) return problem;
  into = {RunChoice::Kind::bound, 1, kNoTally, bound.figure, bound.atLeast};
  return std::nullopt;
}

}  // namespace

Problem readFigureBound(std::string_view text, const Setup& setup, FigureMost most,
                        FigureBound& into) {
  // "points:3" splits at index 6 into the name "points" and the number "3". The name must match a
  // key exactly, in its case too.
  const std::size_t mark = text.find(kBoundMark);
  if (mark == std::string_view::npos) return notAllowed(text);
  const std::string_view name = text.substr(0, mark);
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    if (name != kBombFigures[f].key) continue;
    // Asked only once the name has matched, so that a known figure left out by the settings gets
    // its own reason and not the general refusal.
    if (!boundable(setup, f)) {
      return inQuotes(text) + std::string(kNotWithoutRepairCost);
    }
    // A bound of 0 is allowed, and the limit is worked out for the matched figure alone.
    const auto bound = wholeNumber(text.substr(mark + 1), 0, most(setup, f));
    if (!bound) return notAllowed(text);
    into = {f, static_cast<std::int32_t>(*bound)};
    return std::nullopt;
  }
  return notAllowed(text);
}

std::string allowedFigureBounds(const Setup& setup, FigureMost most) {
  std::string text;
  for (std::size_t f = 0; f < kBombFigures.size(); ++f) {
    if (!boundable(setup, f)) continue;
    // With limits of 12 and 3 this builds "points:K (K from 0 to 12), or factories:K (K from 0 to
    // 3)".
    text.append(text.empty() ? "" : ", or ").append(kBombFigures[f].key).append(":K (K from 0 to ");
    text.append(std::to_string(most(setup, f))).append(")");
  }
  return text;
}

// Takes the bound as text, so that a placeholder fits as well as a number.
std::string figureBoundWords(std::size_t figure, std::string_view atLeast) {
  return kBombFigures[figure].key + std::string(kBoundMark) + std::string(atLeast);
}

std::string figureBoundText(const FigureBound& bound) {
  return figureBoundWords(bound.figure, std::to_string(bound.atLeast));
}

Problem readRunChoice(std::string_view text, const Setup& setup, RunChoice& into) {
  // A number out of range, such as 0, is not refused here but falls through to the readers below,
  // where it fits neither form.
  if (const auto number = wholeNumber(text, 1, runsOf(setup))) {
    into = {RunChoice::Kind::number, static_cast<std::int32_t>(*number), kNoTally, 0, 0};
    return std::nullopt;
  }
  if (setup.command == Command::air) return readCounter(text, into);
  return readBound(text, setup, into);
}

std::string allowedRunChoices(const Setup& setup) {
  std::string text = "whole numbers from 1 to " + std::to_string(runsOf(setup));
  if (setup.command == Command::air) {
    text += ", or a counter: ";
    for (const std::string_view name : kTallyNames) {
      // The last name is recognised by its text, which relies on the names being distinct.
      text.append(name).append(name == kTallyNames.back() ? " (any case)" : ", ");
    }
    return text;
  }
  return text + ", or " + allowedFigureBounds(setup, mostOfRun);
}

std::string_view runChoicesInHelp(Command command) {
  if (command == Command::air) {
    return "a run number from 1 to the runs, or a counter AX2, AX1, AA, AC, DX2, DX1, DA or DC "
           "(any case): the first run that added one to it";
  }
  return "a run number from 1 to the runs, or points:K, factories:K or total:K (total only with "
         "the repair cost): the first run that destroyed at least K";
}

std::string runChoiceProblemText(const std::string& problem, const Setup& setup) {
  return problem + "; allowed values: " + allowedRunChoices(setup);
}

std::string runChoiceText(const RunChoice& choice) {
  switch (choice.kind) {
    case RunChoice::Kind::number: return std::to_string(choice.number);
    case RunChoice::Kind::counter: return std::string(kTallyNames[choice.counter]);
    case RunChoice::Kind::bound: return figureBoundText({choice.figure, choice.bound});
  }
  // Reached only by a kind outside the three cases, each of which returns.
  return {};
}

}  // namespace quellstone::report
