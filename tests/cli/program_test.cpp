// The program itself, run as a process: what reaches stdout and stderr and
// the exit code, as a shell script would see them.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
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

Outcome runProgram(const std::vector<std::string>& args) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const auto out = dir / (std::string("quellstone-sim-") + name + ".out");
  const auto err = dir / (std::string("quellstone-sim-") + name + ".err");
  std::ostringstream command;
  command << shellQuoted(QUELLSTONE_SIM);
  for (const std::string& arg : args) command << ' ' << shellQuoted(arg);
  command << " >" << shellQuoted(out.string()) << " 2>" << shellQuoted(err.string()) << " <"
          << kNoInput;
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

}  // namespace
