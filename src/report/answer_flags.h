// The command line's answers beyond a setup's series, one row per flag: its
// help, how it is read into the request, what it asks of the series, what
// --csv makes of it and what it cannot go with, and why. The command line
// registers, reads and checks them from these rows alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "asked.h"
#include "flags.h"

namespace quellstone::report {

// What an answer asks of the series.
enum class SeriesUse : std::uint8_t {
  plays,       // plays its own: one per CV, one per setup compared
  toldOf,      // told of the series played, so it needs one
  setupAlone,  // about the setup: a series is played beside it only with --runs or --seed
  none,        // about the setup, never beside a series
};

// What --csv, whose lines hold one table, makes of an answer.
enum class CsvUse : std::uint8_t {
  inSeriesTable,  // its figures are columns or lines of the series' table
  secondTable,    // a table beside the series' own, which CSV cannot hold
  ownTable,       // a table of its own, printed alone
  ordersTable,    // orders the lines of the table of the answer it needs
};

// A flag that an answer cannot be given with, an answer's or a setting's, and
// why, as the message ends.
struct Exclusion {
  std::string_view flag;
  std::string_view reason;
};

// The answer that an answer belongs to, and why, as the message ends.
struct Requirement {
  std::string_view flag;  // empty where it stands alone
  std::string_view reason;
};

// The setting whose every value an answer plays, which cannot be given beside it.
struct SweptSetting {
  std::string_view flag;    // "--cv"; empty where the answer sweeps none
  std::string_view word;    // the answer's value that names it: "cv"
  std::string_view reason;  // as the message ends
};

struct AnswerFlag {
  std::string_view name;
  std::span<const Command> commands;  // that take it
  std::string_view meaning;           // in the help
  // A switch has no value. A value has its name in the help ("RUN"), the
  // values it allows for any setup of the command, in the help, and those for
  // the setup, where the value is missing. A value that may be left out is
  // read as empty then.
  std::string_view valueName{};
  bool valueOptional = false;
  std::string_view (*allowedInHelp)(Command command) = nullptr;
  std::string (*allowed)(const Setup& setup) = nullptr;
  // Reads the value (none for a switch) into the request, against the setup
  // that the value flags made, or the one it tells of (setupToldOf): the
  // problem with it, its allowed values included.
  Problem (*read)(std::string_view value, Request& request) = nullptr;
  SeriesUse series = SeriesUse::plays;
  CsvUse csv = CsvUse::inSeriesTable;
  std::string_view tableName{};  // of its own table, as the messages call it: "the list"
  std::span<const Exclusion> excludes{};
  // Why it goes with no other answer, as the message ends; empty where it
  // may. An answer that it does not exclude for a reason of its own is
  // refused for this one.
  std::string_view alone{};
  SweptSetting sweeps{};
  Requirement needs{};
  // Read before the other answers, which may then be read against the setup
  // it makes: --versus's B, whose run is the one shown.
  bool readFirst = false;

  bool takesValue() const { return !valueName.empty(); }
};

// The command's, in the order that their rules are checked.
std::vector<const AnswerFlag*> answerFlags(Command command);

// What a command line gave, for the check of its answers together.
struct AnswersGiven {
  std::vector<const AnswerFlag*> answers;
  OutputFormat format = OutputFormat::people;
  std::vector<std::string_view> settings;  // the names of the value flags given
};

// A series is played unless an answer about the setup alone is asked without
// --runs or --seed, or one that never goes with a series.
bool playsSeries(const AnswersGiven& given);

// The first reason why the answers given cannot go together, as the command
// line says it after its command; none where they can. Each answer is checked
// in the table's order for the answer it needs, what it excludes, any other
// answer where it goes alone, the setting it sweeps and a table beside the
// series'; then what needs a series where none is played, and then the one
// table that CSV holds.
Problem combinationProblem(const AnswersGiven& given);

// "--json and --csv exclude each other; allowed: one of them"
std::string excludeEachOther(std::string_view first, std::string_view second);

}  // namespace quellstone::report
