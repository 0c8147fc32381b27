#include "command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "answer_flags.h"
#include "flags.h"
#include "game_log.h"
#include "link.h"

namespace quellstone::cli {

using namespace report;

namespace {

// Spelled once for both the registration with CLI11 and the messages that list what is allowed, so
// the two stay in step.
constexpr std::string_view kHelpFlag = "--help";
constexpr std::string_view kVersionFlag = "--version";

// A command's one argument beside its flags, a file whose text it reads:
// its name and what it is, in the help and in the message where it is
// missing; how its text is read into the request; and what is told where it
// cannot be read, in the system's words.
struct InputFile {
  std::string_view name;  // "FILE"; empty for a command that reads none
  std::string_view allowed;
  Problem (*read)(std::string_view text, Request& request) = nullptr;
  std::string (*unreadable)(std::string_view path, std::string_view reason) = nullptr;
};

struct CommandInfo {
  Command command;
  std::string_view description;
  std::string_view footer;
  std::string notes;  // after the footer
  std::string jsonHelp;
  std::string csvHelp;
  InputFile input{};
};

const std::string kExitNotes =
    "Exit code 0; 1 when the results could not be written; 2 after bad input, with one line on "
    "stderr.";

const std::string kSeriesNotes =
    "Without " + std::string(kSeedFlag) +
    " the generator is seeded from the time of day, like the windows, and the seed is shown. " +
    kExitNotes;

Problem readLog(std::string_view text, Request& request) {
  LogReading reading = readGameLog(text);
  if (!reading.problem.empty()) return reading.problem;
  request.game = std::move(reading.events);
  return std::nullopt;
}

const std::array<CommandInfo, 3> kCommands{{
    {Command::air, "Air-to-air combat: one active aircraft against one inactive aircraft.",
     "Counts each side's outcomes with whole percentages, as the air combat window does, and "
     "each share's 95 % margin: 1.96 sqrt(p (1 - p) / n) for a share p of n runs, in "
     "percentage points.",
     kSeriesNotes, "print one JSON object (with " + std::string(kSweepFlag) + " an array of them)",
     "print comma-separated values: a header line, then one line per result (per CV with " +
         std::string(kSweepFlag) + " or " + std::string(kCardFlag) + ")"},
    {Command::bomb, "Strategic bombardment of ten target rows, one roll per row and run.",
     "Means per run with one decimal, as the bombardment window shows them, and each mean's "
     "95 % margin: 1.96 s / sqrt(n) for n runs, where s is the exact standard deviation of "
     "one run's figure, worked out from the ten faces of the die (a series keeps only sums). "
     "The distribution counts the 10^10 equally likely outcomes of a run's ten dice; a "
     "percentile q is the smallest k with P(<= k) >= q.",
     kSeriesNotes,
     "print one JSON object (with " + std::string(kDistributionFlag) +
         " its key \"distribution\" holds \"points\", \"factories\" and \"total\")",
     "print comma-separated values: a header line, one line per row, then the totals (with " +
         std::string(kDistributionFlag) +
         " the header figure,k,p,atLeast, then one line per "
         "figure and k; with " +
         std::string(kCardFlag) + " one line per column and interception)"},
    {Command::luck,
     "A game's log against the exact odds: how the dice treated the player.",
     "The log is UTF-8 text, one event a line; blank lines and lines that begin with # are "
     "skipped. An event is a link's query followed by what happened: "
     "air?cv=0&night=on&mine=active&ended=AX1,DC (mine: the player's aircraft, active or "
     "inactive; ended: the counters the engagement added, the active side's then the inactive "
     "side's) or bomb?sf=14,14,2,0,0,0,0,0,0,0&mine=bombers&destroyed=5,1 (mine: bombers for "
     "the player's raid, targets for a raid on him; destroyed: the points, then the "
     "factories). Settings left out take their defaults. Each figure is a sum over the events, "
     "told against its exact distribution: the value expected, the chance of at most and of "
     "at least the game's own, and how often a game of the same events went worse for the "
     "player, equal results counted half.",
     kExitNotes,
     "print one JSON object: its key \"luck\" holds \"events\", \"figures\" and the "
     "page link's \"query\" of the log",
     "print comma-separated values: the header figure,actual,expected,p_at_most,p_at_least,"
     "worse, then one line per figure",
     {"FILE", "a game's log file, or - for standard input", readLog, unreadableLogText}},
}};

// A command's parser: the CLI11 options beside the flags they stand for, each
// kind in the order of the help.
struct CommandParser {
  const CommandInfo* info = nullptr;
  CLI::App* app = nullptr;
  std::vector<std::pair<const ValueFlag*, CLI::Option*>> valueOptions;
  std::vector<std::pair<const AnswerFlag*, CLI::Option*>> answerOptions;
  CLI::Option* json = nullptr;
  CLI::Option* csv = nullptr;
  CLI::Option* input = nullptr;  // the command's file, if it reads one
};

std::string flagHelp(const ValueFlag& flag, Command command) {
  return std::string(flag.meaning) + " (" + allowedValues(flag) +
         "; default: " + flag.show(defaultSetup(command)) + ")";
}

// Without the flag nothing more is asked; a value that may be left out is
// named in its allowed values.
std::string flagHelp(const AnswerFlag& flag, Command command) {
  std::string help(flag.meaning);
  if (flag.series == SeriesUse::setupAlone) {
    help += "; plays no series unless " + std::string(kRunsFlag) + " or " + std::string(kSeedFlag) +
            " is given as well";
  }
  if (!flag.takesValue()) return help;
  return help + " (" + std::string(flag.allowedInHelp(command)) +
         (flag.valueOptional ? ")" : "; default: none)");
}

std::string valueName(const AnswerFlag& flag) {
  const std::string name(flag.valueName);
  return flag.valueOptional ? "[" + name + "]" : name;
}

// The help lists the answers that take a value after the settings, a sweep of
// one of them first, and the switches after --json and --csv.
std::vector<const AnswerFlag*> answersInHelp(Command command) {
  std::vector<const AnswerFlag*> flags = answerFlags(command);
  std::stable_partition(flags.begin(), flags.end(),
                        [](const AnswerFlag* flag) { return !flag->sweeps.flag.empty(); });
  return flags;
}

CommandParser addCommand(CLI::App& app, const CommandInfo& info) {
  CommandParser parser;
  parser.info = &info;
  parser.app =
      app.add_subcommand(std::string(commandName(info.command)), std::string(info.description));
  parser.app->footer(std::string(info.footer) + "\n\n" + info.notes);
  if (!info.input.name.empty()) {
    parser.input = parser.app->add_option(std::string(info.input.name))
                       ->description(std::string(info.input.allowed))
                       ->required();
  }
  for (const ValueFlag& flag : valueFlags(info.command)) {
    CLI::Option* option = parser.app->add_option(std::string(flag.name));
    option->description(flagHelp(flag, info.command))->type_name(valueName(flag));
    parser.valueOptions.emplace_back(&flag, option);
  }
  const auto addSwitch = [&](std::string_view name, const std::string& help) {
    return parser.app->add_flag(std::string(name), help)->disable_flag_override();
  };
  const std::vector<const AnswerFlag*> answers = answersInHelp(info.command);
  for (const AnswerFlag* flag : answers) {
    if (!flag->takesValue()) continue;
    CLI::Option* option = parser.app->add_option(std::string(flag->name));
    option->description(flagHelp(*flag, info.command))->type_name(valueName(*flag));
    // Left out, the value is empty; an argument that starts with "-" is never it.
    if (flag->valueOptional) option->expected(0, 1);
    parser.answerOptions.emplace_back(flag, option);
  }
  parser.json = addSwitch(kJsonFlag, info.jsonHelp);
  parser.csv = addSwitch(kCsvFlag, info.csvHelp);
  for (const AnswerFlag* flag : answers) {
    if (flag->takesValue()) continue;
    parser.answerOptions.emplace_back(flag, addSwitch(flag->name, flagHelp(*flag, info.command)));
  }
  return parser;
}

// The command's flags without a value, in the order of its help.
std::vector<std::string_view> switchNames(const CommandParser& parser) {
  std::vector<std::string_view> names{kJsonFlag, kCsvFlag};
  for (const auto& [flag, option] : parser.answerOptions) {
    if (!flag->takesValue()) names.push_back(flag->name);
  }
  return names;
}

std::string allowedFlags(const CommandParser& parser) {
  std::string text;
  for (const auto& [flag, option] : parser.valueOptions) text += std::string(flag->name) + ", ";
  for (const auto& [flag, option] : parser.answerOptions) {
    if (flag->takesValue()) text += std::string(flag->name) + ", ";
  }
  for (const std::string_view name : switchNames(parser)) text += std::string(name) + ", ";
  return text + std::string(kHelpFlag);
}

// "--help, --version": what the program takes before a command.
std::string programFlags() { return std::string(kHelpFlag) + ", " + std::string(kVersionFlag); }

// "See quellstone-sim air --help, quellstone-sim bomb --help and
// quellstone-sim luck --help for their flags."
std::string commandsFooter() {
  std::string text = "See ";
  for (const CommandName& command : kCommandNames) {
    if (&command != kCommandNames.data())
      text += &command == &kCommandNames.back() ? " and " : ", ";
    text +=
        std::string(kProgramName) + " " + std::string(command.name) + " " + std::string(kHelpFlag);
  }
  return text + " for their flags.";
}

ParsedCommandLine badInput(std::string line) {
  return {
      .request = std::nullopt, .exitCode = kExitBadInput, .output = {}, .error = std::move(line)};
}

// "quellstone-sim air: "
std::string prefix(Command command) {
  return std::string(kProgramName) + " " + std::string(commandName(command)) + ": ";
}

std::string prefix(const CommandParser* parser) {
  return parser ? prefix(parser->info->command) : std::string(kProgramName) + ": ";
}

// '--cv: "12" is not allowed; allowed values: whole numbers from -9 to 8'
ParsedCommandLine badValue(const CommandParser& parser, std::string_view flag,
                           const std::string& problem, std::string_view allowed) {
  return badInput(prefix(&parser) + std::string(flag) + ": " + problem +
                  "; allowed values: " + std::string(allowed));
}

ParsedCommandLine missingValue(const CommandParser& parser, std::string_view flag,
                               std::string_view allowed) {
  return badValue(parser, flag, "value missing", allowed);
}

ParsedCommandLine missingValue(const CommandParser& parser, const ValueFlag& flag) {
  return missingValue(parser, flag.name, allowedValues(flag));
}

// Whether a CLI11 message is about a flag: it starts with the flag's name,
// with or without its dashes.
bool names(std::string_view message, std::string_view flag) {
  // The character after the name must be a colon or a space, so a flag does not match a longer one
  // that begins with it. For "--csv", the message "--csv: ..." matches at index 5, while "--csvx:
  // ..." has an x there and does not.
  for (const std::string_view name : {flag, flag.substr(2)}) {
    if (message.starts_with(name) && message.size() > name.size() &&
        (message[name.size()] == ':' || message[name.size()] == ' ')) {
      return true;
    }
  }
  return false;
}

// The line of a CLI11 message that is about no flag of ours.
ParsedCommandLine fromParseError(const CommandParser* parser, const CLI::ParseError& error) {
  const std::string_view message = error.what();
  std::string line(message.substr(0, message.find('\n')));
  return badInput(prefix(parser) + line + "; see " + std::string(kProgramName) + " " +
                  std::string(kHelpFlag));
}

// What a flag that takes a value gets when another flag follows it: CLI11
// hands it the next argument whatever it is, and a value never starts so.
constexpr std::string_view kFlagFollows = "--";

bool isMissing(std::string_view value) { return value.starts_with(kFlagFollows); }

// CLI11 stops at a flag at the end without its value, having read the
// arguments before it. Given the value it gets where another flag follows, it
// is told as that one is, after the values before it.
bool endsWithoutValue(const CommandParser& parser, const CLI::ParseError& error) {
  const std::string_view message = error.what();
  const auto endsWith = [&](std::string_view name, CLI::Option* option) {
    if (!names(message, name)) return false;
    option->add_result(std::string(kFlagFollows));
    return true;
  };
  for (const auto& [flag, option] : parser.valueOptions) {
    if (endsWith(flag->name, option)) return true;
  }
  for (const auto& [flag, option] : parser.answerOptions) {
    if (flag->takesValue() && endsWith(flag->name, option)) return true;
  }
  return false;
}

bool takesValue(const CommandParser& parser, std::string_view name) {
  for (const auto& [flag, option] : parser.valueOptions) {
    if (flag->name == name) return true;
  }
  for (const auto& [flag, option] : parser.answerOptions) {
    if (flag->takesValue() && flag->name == name) return true;
  }
  return false;
}

// CLI11 lets "--exact=true" and "--exact=" pass as "--exact": a switch takes no
// value at all. The arguments after the command are read as CLI11 reads them:
// a flag that takes a value, given without "=", takes the next one whatever it
// is, and "--" ends the flags.
std::optional<ParsedCommandLine> switchGivenValue(const CommandParser& parser,
                                                  const std::vector<std::string>& args) {
  const auto command = std::find(args.begin(), args.end(), commandName(parser.info->command));
  if (command == args.end()) return std::nullopt;
  const std::vector<std::string_view> switches = switchNames(parser);
  bool valueNext = false;
  for (auto arg = command + 1; arg != args.end(); ++arg) {
    const std::string_view text = *arg;
    if (std::exchange(valueNext, false)) continue;
    if (text == kFlagFollows) break;
    if (!text.starts_with(kFlagFollows)) continue;
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    if (equals == std::string_view::npos) {
      valueNext = takesValue(parser, name);
    } else if (std::find(switches.begin(), switches.end(), name) != switches.end()) {
      return badInput(prefix(&parser) + std::string(name) +
                      " takes no value; allowed: " + std::string(name) + " alone");
    }
  }
  return std::nullopt;
}

// The leading dash alone decides the wording, so "-5" is called an unknown flag and "5" an
// unexpected argument.
std::string unknownArgument(const std::string& argument, const std::string& allowed) {
  const bool looksLikeFlag = argument.starts_with("-");
  return std::string(looksLikeFlag ? "unknown flag " : "unexpected argument ") +
         inQuotes(argument) + "; allowed flags: " + allowed;
}

// CLI11 stops where a command's file is not given. A word that the command
// does not take is told first, as it stands where a file is given.
std::optional<ParsedCommandLine> inputNotGiven(const CommandParser& parser,
                                               const CLI::ParseError& error) {
  const InputFile& input = parser.info->input;
  if (!parser.input || !names(error.what(), input.name)) return std::nullopt;
  if (const auto extras = parser.app->remaining(); !extras.empty()) {
    return badInput(prefix(&parser) + unknownArgument(extras.front(), allowedFlags(parser)));
  }
  return missingValue(parser, input.name, input.allowed);
}

// Reads every value given to a flag, in the order of the tables (an answer
// read first before the others), and every switch given; a later value of the
// same flag replaces an earlier one.
std::optional<ParsedCommandLine> readValues(const CommandParser& parser, Request& request) {
  for (const auto& [flag, option] : parser.valueOptions) {
    for (const std::string& value : option->results()) {
      if (isMissing(value)) return missingValue(parser, *flag);
      if (Problem problem = flag->read(*flag, value, request.setup)) {
        return badValue(parser, flag->name, *problem, allowedValues(*flag));
      }
    }
  }
  for (const bool first : {true, false}) {
    for (const auto& [flag, option] : parser.answerOptions) {
      if (flag->readFirst != first) continue;
      if (!flag->takesValue()) {
        if (option->count() > 0) flag->read({}, request);
        continue;
      }
      for (const std::string& value : option->results()) {
        if (isMissing(value)) {
          return missingValue(parser, flag->name, flag->allowed(setupToldOf(request)));
        }
        if (Problem problem = flag->read(value, request)) {
          return badInput(prefix(&parser) + std::string(flag->name) + ": " + *problem);
        }
      }
    }
  }
  return std::nullopt;
}

AnswersGiven answersGiven(const CommandParser& parser, OutputFormat format) {
  AnswersGiven given;
  given.format = format;
  for (const auto& [flag, option] : parser.valueOptions) {
    if (option->count() > 0) given.settings.push_back(flag->name);
  }
  for (const auto& [flag, option] : parser.answerOptions) {
    if (option->count() > 0) given.answers.push_back(flag);
  }
  return given;
}

ParsedCommandLine readCommand(const CommandParser& parser) {
  Request request = requestOf(defaultSetup(parser.info->command));
  if (auto bad = readValues(parser, request)) return *bad;
  if (const auto extras = parser.app->remaining(); !extras.empty()) {
    return badInput(prefix(&parser) + unknownArgument(extras.front(), allowedFlags(parser)));
  }
  if (parser.json->count() > 0 && parser.csv->count() > 0) {
    return badInput(prefix(&parser) + excludeEachOther(kJsonFlag, kCsvFlag));
  }
  request.format = parser.json->count() > 0  ? OutputFormat::json
                   : parser.csv->count() > 0 ? OutputFormat::csv
                                             : OutputFormat::people;
  const AnswersGiven given = answersGiven(parser, request.format);
  if (Problem problem = combinationProblem(given)) return badInput(prefix(&parser) + *problem);
  request.playSeries = playsSeries(given);
  ParsedCommandLine parsed{.request = request, .exitCode = 0, .output = {}, .error = {}};
  if (parser.input) parsed.inputPath = parser.input->results().front();
  return parsed;
}

const CommandInfo& infoOf(Command command) {
  return *std::find_if(kCommands.begin(), kCommands.end(),
                       [command](const CommandInfo& info) { return info.command == command; });
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  CLI::App app{
      "Plays the dice of the Quellstone board wargame many times and shows how often "
      "each outcome came up; and tells a game's log against the exact odds.",
      std::string(kProgramName)};
  app.set_help_flag("-h," + std::string(kHelpFlag), "print this help and exit");
  app.set_version_flag(std::string(kVersionFlag),
                       std::string(kProgramName) + " " + QUELLSTONE_VERSION,
                       "print the version and exit");
  app.footer(commandsFooter());
  app.allow_extras();
  app.require_subcommand(0, 1);
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  std::vector<CommandParser> parsers;
  for (const CommandInfo& info : kCommands) parsers.push_back(addCommand(app, info));
  const auto chosen = [&]() -> const CommandParser* {
    for (const CommandParser& parser : parsers) {
      if (parser.app->parsed()) return &parser;
    }
    return nullptr;
  };

  // CLI11's parse() of a vector takes the arguments last first: it pops them off the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForVersion& version) {
    return {.request = std::nullopt,
            .exitCode = 0,
            .output = version.what() + std::string("\n"),
            .error = {}};
  } catch (const CLI::Success&) {
    return {.request = std::nullopt, .exitCode = 0, .output = app.help(), .error = {}};
  } catch (const CLI::ParseError& error) {
    const CommandParser* parser = chosen();
    if (!parser) return fromParseError(nullptr, error);
    if (auto bad = switchGivenValue(*parser, args)) return *bad;
    if (auto bad = inputNotGiven(*parser, error)) return *bad;
    if (!endsWithoutValue(*parser, error)) return fromParseError(parser, error);
  }

  const CommandParser* parser = chosen();
  if (const auto extras = app.remaining(); !extras.empty()) {
    const std::string& first = extras.front();
    // After the command only "--" hands arguments back to the program as a whole.
    if (parser && args.front() == commandName(parser->info->command)) {
      return badInput(prefix(parser) + "unexpected argument " + inQuotes(first) +
                      "; allowed flags: " + allowedFlags(*parser));
    }
    if (first.starts_with("-")) {
      return badInput(prefix(nullptr) + "unknown flag " + inQuotes(first) +
                      " before the command; allowed: " + programFlags() +
                      ", then a command: " + allowedCommands());
    }
    return badInput(prefix(nullptr) + unknownCommandText(first));
  }
  if (!parser) {
    return badInput(prefix(nullptr) + "no command given; allowed commands: " + allowedCommands() +
                    " (or " + programFlags() + ")");
  }
  if (auto bad = switchGivenValue(*parser, args)) return *bad;
  return readCommand(*parser);
}

std::optional<std::string> takeInput(ParsedCommandLine& parsed, const InputText& input) {
  Request& request = *parsed.request;
  const CommandInfo& info = infoOf(request.setup.command);
  if (!input.failure.empty()) {
    return prefix(info.command) + info.input.unreadable(*parsed.inputPath, input.failure);
  }
  if (Problem problem = info.input.read(input.text, request))
    return prefix(info.command) + *problem;
  return std::nullopt;
}

}  // namespace quellstone::cli
