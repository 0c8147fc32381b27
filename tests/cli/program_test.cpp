// The program itself, run as a process: what reaches stdout and stderr and
// the exit code, as a shell script would see them.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

#ifdef _WIN32
// std::system hands the line to cmd, and the program splits its own arguments:
// each reads a double quote its own way, so no case may hold one.
std::string shellQuoted(const std::string& text) {
  EXPECT_EQ(text.find('"'), std::string::npos) << "an argument with a double quote: " << text;
  return '"' + text + '"';
}
constexpr const char* kNoInput = "NUL";
// cmd keeps the line as it is only when the whole of it is quoted once more.
std::string systemLine(const std::string& command) { return '"' + command + '"'; }
int exitCodeOf(int status) { return status; }
#else
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
constexpr const char* kNoInput = "/dev/null";
std::string systemLine(const std::string& command) { return command; }
int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
#endif

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// stdin: the file that standard input reads, else none.
Outcome runProgram(const std::vector<std::string>& args, const std::string& stdinFile = kNoInput) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const auto out = dir / (std::string("quellstone-sim-") + name + ".out");
  const auto err = dir / (std::string("quellstone-sim-") + name + ".err");
  std::ostringstream command;
  command << shellQuoted(QUELLSTONE_SIM);
  for (const std::string& arg : args) command << ' ' << shellQuoted(arg);
  command << " >" << shellQuoted(out.string()) << " 2>" << shellQuoted(err.string()) << " <"
          << shellQuoted(stdinFile);
  const int status = std::system(systemLine(command.str()).c_str());
  Outcome outcome{exitCodeOf(status), contents(out), contents(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return outcome;
}

TEST(Program, BadInputExitsWithTwoAndOneLineOnStderr) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"air", "--runs", "0"},
                                             {"bomb", "--fac", "1,1"},
                                             {"air", "--bounce"},
                                             {"fly"},
                                             {"air", "--distribution"},
                                             {"bomb", "--distribution", "--exact"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome outcome = runProgram(args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
}

TEST(Program, TheSameSeedPrintsTheSameTwice) {
  const Outcome first = runProgram({"air", "--seed", "2718", "--exact"});
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.err, "");
  EXPECT_NE(first.out.find("seed 2718"), std::string::npos);
  EXPECT_EQ(runProgram({"air", "--seed", "2718", "--exact"}).out, first.out);
}

TEST(Program, HelpAndVersionGoToStdoutWithZero) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--version"}, {"bomb", "--help"}}) {
    const Outcome outcome = runProgram(args);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
  }
}

// A log is read as bytes, from a file and from standard input alike: CR LF
// line ends read as LF ones do, and a Ctrl+Z, which ends a text stream on
// Windows, is only a byte of a comment.
TEST(Program, ALogReadsTheSameWithEitherLineEndFromAFileAndStandardInput) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto lfLog = dir / "quellstone-sim-log-lf.txt";
  const auto crlfLog = dir / "quellstone-sim-log-crlf.txt";
  std::ofstream(lfLog, std::ios::binary)
      << "# from the club\x1a's notes\nair?cv=2&ended=AX1,DC\nbomb?destroyed=7,2\n";
  std::ofstream(crlfLog, std::ios::binary)
      << "# from the club\x1a's notes\r\nair?cv=2&ended=AX1,DC\r\nbomb?destroyed=7,2\r\n";
  const Outcome expected = runProgram({"luck", "--json", lfLog.string()});
  EXPECT_EQ(expected.exitCode, 0) << expected.err;
  EXPECT_NE(expected.out.find("\"events\": 2"), std::string::npos) << expected.out;
  for (const auto& log : {lfLog, crlfLog}) {
    SCOPED_TRACE(log.string());
    EXPECT_EQ(runProgram({"luck", "--json", log.string()}).out, expected.out);
    const Outcome piped = runProgram({"luck", "--json", "-"}, log.string());
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, expected.out);
  }
  std::filesystem::remove(lfLog);
  std::filesystem::remove(crlfLog);
}

#ifndef _WIN32
// The program with its stdout a pipe that nobody reads, as "| head -c 0" leaves
// it once head has gone: SIGPIPE as a shell hands it over, what reached stderr
// and the exit status (-1 for a signal).
Outcome runIntoClosedPipe(const std::vector<std::string>& args) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {-1, "", ""};
  }
  close(out[0]);
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return {-1, "", ""};
  }
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    std::vector<char*> argv{const_cast<char*>(QUELLSTONE_SIM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(QUELLSTONE_SIM, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(err[0], buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(err[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return {-1, "", text};
    }
  }
  return {exitCodeOf(status), "", text};
}

TEST(Program, AClosedOutputPipeExitsWithOneAndSaysSo) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"air", "--runs", "10", "--seed", "1"}, "quellstone-sim: could not write the results\n"},
      {{"bomb", "--runs", "10", "--seed", "1", "--json", "--exact"},
       "quellstone-sim: could not write the results\n"},
      // More than a pipe holds, written before the end.
      {{"air", "--runs", "10", "--seed", "1", "--sweep", "cv", "--json", "--exact"},
       "quellstone-sim: could not write the results\n"},
      {{"bomb", "--help"}, "quellstone-sim: could not write the output\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome outcome = runIntoClosedPipe(c.args);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, c.err);
  }
}
#endif

}  // namespace
