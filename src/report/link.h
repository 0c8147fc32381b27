// A setup in a link's words: the query "cv=-1&runs=10000&bounce=on&seed=4711",
// the command line's flags without their dashes and its value words, read with
// every problem named as the command line names it, and written back; and
// what a link asks beside its setup: a run of the series shown ("show=AX2"),
// the figure that orders what would change it ("by=AX"), what the best split
// of a bombing force aims for ("best-split=total:12") and the odds card on
// display ("card=on").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "best_split_search.h"
#include "flags.h"
#include "run_choice.h"
#include "setup.h"
#include "what_if_order.h"

namespace quellstone::report {

// The flags that set up a series: every value flag but the seed.
std::vector<const ValueFlag*> settingFlags(Command command);

// "cv, runs, ...": the flags' names in a link, in their order.
std::string parameterNames(const std::vector<const ValueFlag*>& flags);

// One "name=value" pair of a query, both percent-decoded.
struct LinkParameter {
  std::string name;
  std::string value;
  bool hasValue = false;  // there was an "="
};

// The pairs of a query, split at "&", in their order.
std::vector<LinkParameter> linkParameters(std::string_view query);

// Reads the parameter's value into the setup by its flag, or else tells the
// problem as a link does, after the name given: 'cv: "12" is not allowed;
// allowed values: whole numbers from -9 to 8', 'cv: value missing; ...'.
Problem readLinkValue(const ValueFlag& flag, const LinkParameter& parameter, std::string_view named,
                      Setup& setup);
// Whether two setups have every setting alike (their seeds aside).
bool sameSettings(const Setup& a, const Setup& b);

// The settings in which `to` differs from `from`, in a link's words and the
// command line's order, as --versus takes them: "cv=2&night=on"; for a `to`
// that differs in none, its first setting ("cv=-1"), so that the words still
// name a setting.
std::string changedSettings(const Setup& from, const Setup& to);

// What is wrong with one value, as the command line says it after the flag's name:
// '"12" is not allowed; allowed values: whole numbers from -9 to 8'.
std::string valueProblemText(const ValueFlag& flag, const std::string& problem);

struct QueryProblem {
  std::string parameter;  // as the query names it; "tool" for the link's tool
  std::string value;      // as the query holds it
  std::string message;    // 'cv: "12" is not allowed; allowed values: ...'
};

struct QuerySettings {
  Setup setup;  // a bad or unknown parameter leaves its setting at the default
  std::optional<RunChoice> show;
  WhatIfOrder order;
  std::optional<Setup> pinned;  // setup A of a comparison, the link's setup being B
  std::optional<SplitAim> bestSplit;
  bool card = false;  // the odds card on display
  std::vector<QueryProblem> problems;
};

// The problems as an alert lists them: every message where there are few;
// where there are more, the first ones and then "and 9996 more problems".
std::vector<std::string> alertLines(const std::vector<QueryProblem>& problems);

// A link's names of A's settings, where A differs from the link's: "vs.cv=-1".
inline constexpr std::string_view kPinnedPrefix = "vs.";

// A link's name for the run shown, as the command line's --show.
inline constexpr std::string_view kShowParameter = kShowFlag.substr(2);

// A link's name for the best split's aim, as the command line's --best-split;
// its value is the flag's, "mean" for the mean, and the bombardment's alone takes it.
inline constexpr std::string_view kBestSplitParameter = kBestSplitFlag.substr(2);

// A link's name for the odds card on display, as the command line's --card;
// it takes the words of a switch.
inline constexpr std::string_view kCardParameter = kCardFlag.substr(2);

// Reads "name=value" pairs separated by "&", the values percent-decoded; every
// value of a parameter given more than once is read, and a later one replaces
// an earlier one. The run shown, the order and the best split's aim are read
// against the setup that the other parameters make, wherever they stand.
QuerySettings readQuery(Command command, std::string_view query);

// The base setup changed by settings in the link's words, "cv=0&bounce=off",
// as the command line's --versus takes them; a seed is not a setting.
QuerySettings readChanges(const Setup& base, std::string_view changes);

// A link's tool (a simulator's command, percent-encoded) and its query. No
// tool is the first command; an unknown tool is a problem in the command
// line's words, and so is another command's, and then the query is not read:
// its names may belong to no simulator.
QuerySettings readLink(std::string_view tool, std::string_view query);

// The settings in the command line's order, then the seed if there is one,
// then the run shown, the order of what would change it and the best split's
// aim if there are, then "card=on" for the odds card on display, then each
// setting in which a pinned setup A differs, in the same order; for an A that
// differs in none, its first setting ("vs.cv=-1"), which the link's own equals.
std::string canonicalQuery(const QuerySettings& settings);

// The query of a link that opens the setup's settings, without its seed, with
// the best split's aim: "sf=...&repair-cost=on&best-split=total:12".
std::string bestSplitQuery(const Setup& setup, const SplitAim& aim);

}  // namespace quellstone::report
