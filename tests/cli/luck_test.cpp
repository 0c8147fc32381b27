// quellstone-sim luck in-process: a log read from a file or from standard
// input, told in each form as the report tells its events, and every kind of
// bad input refused in one line with exit code 2 and nothing on stdout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "game_log.h"
#include "log_events.h"
#include "luck.h"
#include "run_simulator.h"

namespace quellstone::cli {
namespace {

using Args = std::vector<std::string>;
using testing::eventsOf;
using testing::simulate;

// Holds four events, two of each command, between a comment and a blank line that must not count
// as events. The first bombardment is one log line: its two literals join because no \n stands
// between them.
constexpr std::string_view kLog =
    "# Tuesday's game\n"
    "air?cv=0&night=on&mine=active&ended=AX1,DC\n"
    "\n"
    "air?cv=3&mine=inactive&ended=AC,DX1\n"
    "bomb?sf=14,14,2,0,0,0,0,0,0,0&fac=2,2,2,0,0,0,0,0,0,0&intercepted=0,0,1,0,0,0,0,0,0,0"
    "&mine=bombers&destroyed=5,1\n"
    "bomb?mine=targets&destroyed=8,3\n";

// A file of the test's own, removed at its end.
class LogFile {
 public:
  // Needs a running test, whose name goes into the path. The counter keeps apart several files of
  // one test, such as the four that the bad input test holds at once.
  explicit LogFile(std::string_view text)
      : m_path(std::filesystem::temp_directory_path() /
               ("quellstone-luck-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(++s_made) + ".txt")) {
    // Binary mode keeps \n and \r\n as the test wrote them on every platform. The unnamed stream
    // closes at the end of this statement, so the file is complete before a simulator run opens
    // it.
    std::ofstream(m_path, std::ios::binary) << text;
  }
  // A file that is already gone is no error here: remove then just returns false.
  ~LogFile() { std::filesystem::remove(m_path); }
  // A copy would share the path, and the first of the two destroyed would take the file from the
  // other.
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  std::string path() const { return m_path.string(); }

 private:
  // Shared by all objects and raised before use, so the first file made in a process ends in
  // -1.txt.
  static inline int s_made = 0;
  std::filesystem::path m_path;
};

// A folder opens as a file does on POSIX, and fails only once read; Windows
// refuses to open it, and a name with a pattern's or a line's characters,
// which POSIX takes as it stands.
#ifdef _WIN32
constexpr std::string_view kFolderReason = "Permission denied";
// The reason expected for names holding *, ?, [ or a line feed, which Windows rejects before it
// looks for a file.
constexpr std::string_view kOddNameReason = "Invalid argument";
#else
constexpr std::string_view kFolderReason = "Is a directory";
constexpr std::string_view kOddNameReason = "No such file or directory";
#endif

// Builds the expected text from the report's own functions, without the command line. The answer
// is dereferenced unchecked, so the log passed in must be one that has an answer.
std::string told(std::string_view log, report::OutputFormat format) {
  report::TextOut out;
  report::printAnswer(out, format, *report::luckAnswer(eventsOf(log)));
  return out.str();
}

// Expects bare LF line ends: a text that already had CR LF would come out with \r\r\n.
std::string withCrLf(std::string_view text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// Makes nine runs: each of three forms with the log from a file, from standard input, and from
// standard input with CR LF.
TEST(LuckCommand, AFileAndStandardInputAreToldInEachFormAsTheReportTellsTheirEvents) {
  const LogFile file(kLog);
  // No flag at all stands for the form for people.
  const struct {
    Args flags;
    report::OutputFormat format;
  } forms[] = {{{}, report::OutputFormat::people},
               {{"--json"}, report::OutputFormat::json},
               {{"--csv"}, report::OutputFormat::csv}};
  for (const auto& [flags, format] : forms) {
    // Computed once from the LF text, so the CR LF run has to give the very same bytes.
    const std::string expected = told(kLog, format);
    // The input is empty when the log comes from the file, so nothing on standard input can stand
    // in for it.
    for (const auto& [argument, input] :
         {std::pair{file.path(), std::string()}, std::pair{std::string("-"), std::string(kLog)},
          std::pair{std::string("-"), withCrLf(kLog)}}) {
      // Order matters: the command, then the flags, then the file or the dash, as in luck --csv -.
      Args args{"luck"};
      args.insert(args.end(), flags.begin(), flags.end());
      args.push_back(argument);
      SCOPED_TRACE(::testing::PrintToString(args) + (input.empty() ? "" : " from stdin"));
      const testing::SimulatorOutcome run = simulate(args, input);
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, expected);
    }
  }
}

// Round trip: the log goes in as a file, comes out as a query in the JSON, and that query must
// read back to equal events.
TEST(LuckCommand, TheJsonsQueryOpensTheSameLog) {
  const LogFile file(kLog);
  const auto luck = testing::simulateWithJson({"luck", file.path()})["luck"];
  // The comment and the blank line are left out of the count, though the file has six lines.
  EXPECT_EQ(luck["events"], 4);
  EXPECT_EQ(luck["figures"].size(), 16u);
  // An empty problem means that the query was read; the events are then compared with those read
  // from the text itself.
  const report::LogReading reopened = report::readGameLogQuery(luck["query"].get<std::string>());
  EXPECT_EQ(reopened.problem, "");
  EXPECT_EQ(reopened.events, eventsOf(kLog));
}

TEST(LuckCommand, BadInputIsOneLineOnStderrWithExitCodeTwo) {
  const LogFile badLine("air?ended=AX1,DC\n# fine so far\nair?cv=12&ended=AC,DC\n");
  // Five points lie within the 3 to 9 that the message allows; it is the one factory that cannot
  // happen with factory destruction off.
  const LogFile impossible("bomb?factory-destruction=off&destroyed=5,1\n");
  // Has lines but no event, and must give the same message as wholly empty standard input.
  const LogFile empty("# no event yet\n\n");
  // The CR LF ends check that the quoted line in the message carries no \r.
  const LogFile notAnEvent("air?ended=AX1,DC\r\nlost the bomber\r\n");
  const std::string missing =
      (std::filesystem::temp_directory_path() / "quellstone-luck-no-such-log.txt").string();
  const std::string folder = std::filesystem::temp_directory_path().string();
  // err is given without its final newline, which the loop adds. The cases about flags that pass a
  // dash also pass a good event, so that the refusal comes from the arguments and not from an
  // empty log.
  const struct {
    Args args;
    std::string input;
    std::string err;
  } cases[] = {
      {{"luck", badLine.path()},
       "",
       "quellstone-sim luck: line 3: cv: \"12\" is not allowed; allowed values: whole numbers "
       "from -9 to 8"},
      {{"luck", "--json", impossible.path()},
       "",
       "quellstone-sim luck: line 1: destroyed: \"5,1\" cannot happen with these settings, whose "
       "target rows destroy from 3 to 9 points and no factory"},
      {{"luck", empty.path()},
       "",
       "quellstone-sim luck: the log holds no event; an event is a line such as "
       "air?ended=AX1,DC or bomb?destroyed=5,1"},
      {{"luck", "--csv", notAnEvent.path()},
       "",
       "quellstone-sim luck: line 2: \"lost the bomber\" is not an event; an event is a link's "
       "query such as air?ended=AX1,DC or bomb?destroyed=5,1"},
      {{"luck", "-"},
       "",
       "quellstone-sim luck: the log holds no event; an event is a line such as "
       "air?ended=AX1,DC or bomb?destroyed=5,1"},
      {{"luck", "-"},
       "luck?ended=AC,DC\n",
       "quellstone-sim luck: line 1: unknown command \"luck\"; allowed commands: air, bomb"},
      {{"luck", missing},
       "",
       "quellstone-sim luck: cannot read the log " + report::inQuotes(missing) +
           ": No such file or directory"},
      {{"luck", folder},
       "",
       "quellstone-sim luck: cannot read the log " + report::inQuotes(folder) + ": " +
           std::string(kFolderReason)},
      {{"luck", "no*such?log[1].txt"},
       "",
       "quellstone-sim luck: cannot read the log \"no*such?log[1].txt\": " +
           std::string(kOddNameReason)},
      {{"luck", "$(touch x)\n.txt"},
       "",
       "quellstone-sim luck: cannot read the log \"$(touch x)\\x0a.txt\": " +
           std::string(kOddNameReason)},
      {{"luck"},
       "",
       "quellstone-sim luck: FILE: value missing; allowed values: a game's log file, or - for "
       "standard input"},
      {{"luck", "--json", "--csv", "-"},
       "air?ended=AC,DC\n",
       "quellstone-sim luck: --json and --csv exclude each other; allowed: one of them"},
      {{"luck", "--seed", "4711", "-"},
       "air?ended=AC,DC\n",
       "quellstone-sim luck: unknown flag \"--seed\"; allowed flags: --json, --csv, --help"},
      {{"luck", "--exact"},
       "",
       "quellstone-sim luck: unknown flag \"--exact\"; allowed flags: --json, --csv, --help"},
      {{"luck", "-", "-"},
       "air?ended=AC,DC\n",
       "quellstone-sim luck: unknown flag \"-\"; allowed flags: --json, --csv, --help"},
  };
  for (const auto& [args, input, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const testing::SimulatorOutcome run = simulate(args, input);
    EXPECT_EQ(run.exitCode, kExitBadInput);
    EXPECT_EQ(run.out, "");
    // Comparing the whole text also proves that it is one line: the line feed in the odd file name
    // has to appear as \x0a, not as a break.
    EXPECT_EQ(run.err, err + "\n");
  }
}

}  // namespace
}  // namespace quellstone::cli
