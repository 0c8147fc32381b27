// The settings of a series as text, each form made from the flag table: as a
// link's query ("cv=-1&runs=10000&bounce=on&seed=4711", the flags without
// their dashes), as the quellstone-sim command that plays the series again,
// as label and value for people and the clipboard, as JSON, and as the page's
// form lays them out.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "flags.h"
#include "sim_options.h"
#include "text_out.h"

namespace quellstone::report {

using Json = nlohmann::ordered_json;

// ---- A link's query

// "--cv" is "cv".
std::string_view parameterName(const ValueFlag& flag);

// The flags that set up a series: every value flag but the seed and the sweep.
std::vector<const ValueFlag*> settingFlags(Command command);

// What is wrong with one value, as the command line says it after the flag's name:
// '"12" is not allowed; allowed values: whole numbers from -9 to 8'.
std::string valueProblemText(const ValueFlag& flag, const std::string& problem);

struct QueryProblem {
  std::string parameter;  // as the query names it; "tool" for the link's tool
  std::string value;      // as the query holds it
  std::string message;    // 'cv: "12" is not allowed; allowed values: ...'
};

struct QuerySettings {
  SimOptions options;  // a bad or unknown parameter leaves its setting at the default
  std::vector<QueryProblem> problems;
};

// Reads "name=value" pairs separated by "&", the values percent-decoded; a
// later value of the same parameter replaces an earlier one.
QuerySettings readQuery(Command command, std::string_view query);

// A link's tool (a command's name, percent-encoded) and its query. No tool is
// the first command; an unknown tool is a problem in the command line's words,
// and then the query is not read: its names may belong to no command.
QuerySettings readLink(std::string_view tool, std::string_view query);

// The settings in the command line's order, then the seed if there is one.
std::string canonicalQuery(const SimOptions& options);

// ---- The command line

// Every flag of the command with the value it shows for the options; the seed
// only when there is one, the sweep only when asked for. Every value is a
// number, a list of numbers or a flag's own word, so nothing needs quoting.
std::string commandLineText(const SimOptions& options);

// ---- For people, the clipboard and JSON

// The settings that a report lists by name: the flags with a label, with the
// sweep leaving out the CV it sweeps.
std::vector<const ValueFlag*> listedSettings(const SimOptions& options);

// "--active-nf" becomes "active_nf".
std::string settingKey(const ValueFlag& flag);

// The settings as label and value, one line each, in aligned columns.
void printSettings(TextOut& out, const SimOptions& options);
// The same after the bombardment's target rows, a list per column, for output
// that has no table of the rows.
void printTargetRowsAndSettings(TextOut& out, const SimOptions& options);

// The clipboard's heading, "Quellstone Simulator: air combat" and then the
// runs, the seed and the settings as "label<tab>value" lines, and its closing
// line, the command that plays the series again. The options hold the seed.
void printCopyHeading(TextOut& out, std::string_view simulator, const SimOptions& options);
void printCopyCommand(TextOut& out, const SimOptions& options);

// The settings as a JSON object: whole numbers as numbers, names as strings.
Json settingsJson(const SimOptions& options);

// ---- The page's form

// {"settings": [{"name", "label", "meaning", "allowed", "default", "kind",
// "choices", "group"}, ...], "groups": [{"name", "legend", "settings",
// "seed", "rows"}, ...]}: every setting flag in the command line's order;
// the groups in the order a form shows them, "seed" true where the series'
// seed and run button belong, "rows" the target rows' table, else null.
Json settingsForm(Command command);

}  // namespace quellstone::report
