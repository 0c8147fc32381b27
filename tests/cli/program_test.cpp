// The program itself, run as a process: what reaches stdout and stderr and
// the exit code, as a shell script would see them.
#include <gtest/gtest.h>

#include <sys/wait.h>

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

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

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
  command << " >" << shellQuoted(out.string()) << " 2>" << shellQuoted(err.string())
          << " </dev/null";
  const int status = std::system(command.str().c_str());
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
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
