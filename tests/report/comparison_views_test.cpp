// What the page shows and shares of two setups compared: the copy of the
// comparison, which holds both and the command that plays both again; the
// share sheet's title, which names both; the distribution's chart with A's
// chances beside B's; and the line that says when A and B are the same setup.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bomb_spread.h"
#include "command_line.h"
#include "link.h"
#include "settings_text.h"
#include "sharing.h"
#include "text_lines.h"
#include "versus.h"

namespace quellstone::report {
namespace {

using testing::linesOf;

// A link's setup B and the setup A that it pins.
struct Pinned {
  Setup a;
  Setup b;
};

Pinned pinnedOf(Command command, const std::string& query) {
  const QuerySettings read = readQuery(command, query);
  EXPECT_TRUE(read.problems.empty()) << query;
  EXPECT_TRUE(read.pinned.has_value()) << query;
  return {read.pinned.value_or(read.setup), read.setup};
}

// A command line as a shell splits it: at spaces, single quotes taken off.
std::vector<std::string> shellWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') {
      word = word.substr(1, word.size() - 2);
    }
    words.push_back(word);
  }
  return words;
}

std::string tabbed(const Json& cells) {
  std::string line;
  for (const Json& cell : cells) {
    if (!line.empty()) line += '\t';
    line += cell.get<std::string>();
  }
  return line;
}

const char* const kSameNote = "A and B are the same setup: every figure of B equals A's.";

struct CopyCase {
  Command command;
  std::string query;
  bool same;
};

// The copy holds the comparison's tables as the page shows them, A and B side
// by side, and last the command that plays both series again: read by the
// command line, it is A against B from the same seed.
TEST(ComparisonViews, TheCopyHoldsBothAndTheCommandThatPlaysThem) {
  const std::vector<CopyCase> cases{
      {Command::air, "cv=2&night=on&runs=1000&seed=4711&vs.cv=-1&vs.night=off", false},
      {Command::air, "runs=500&seed=3&vs.runs=2000&vs.hex=sea", false},
      {Command::air, "runs=100&seed=9&vs.cv=-1", true},
      {Command::bomb,
       "runs=300&sf=25,2,4,7,10,14,19,25,25,0&repair-cost=off&seed=7&vs.sf=1,2,4,7,10,14,19,25,25,"
       "0&vs.repair-cost=on",
       false},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.query);
    const Pinned pinned = pinnedOf(c.command, c.query);
    const Json compared = comparison(pinned.a, pinned.b);
    ASSERT_TRUE(compared["copy"].is_string());
    const std::vector<std::string> lines = linesOf(compared["copy"]);
    const Json& view = compared["view"];
    EXPECT_EQ(lines.front(), "Quellstone Simulator: " + view["heading"].get<std::string>());
    EXPECT_EQ(lines[1] == kSameNote, c.same);
    // Every line of the view's tables, tab-separated, in their order.
    std::vector<std::string> expected{tabbed(view["settings"]["titles"])};
    for (const Json& row : view["settings"]["rows"]) expected.push_back(tabbed(row));
    for (const Json& table : view["tables"]) {
      expected.insert(expected.end(), {"", table["caption"], tabbed(table["titles"])});
      for (const Json& row : table["rows"]) expected.push_back(tabbed(row));
    }
    const std::size_t first = c.same ? 2 : 1;
    ASSERT_EQ(lines.size(), first + expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                       lines.end() - 2),
              expected);
    EXPECT_EQ(lines[lines.size() - 2], "");

    const std::vector<std::string> words = shellWords(lines.back());
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words.front(), "quellstone-sim");
    const cli::ParsedCommandLine parsed =
        cli::parseCommandLine(std::vector<std::string>(words.begin() + 1, words.end()));
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
    const Request& request = *parsed.request;
    ASSERT_TRUE(request.versus.has_value());
    EXPECT_EQ(request.setup.seed, pinned.b.seed);
    EXPECT_EQ(commandLineText(requestOf(request.setup)), commandLineText(requestOf(pinned.a)));
    report::Setup b = pinned.b;
    b.seed = request.setup.seed;
    EXPECT_EQ(commandLineText(requestOf(*request.versus)), commandLineText(requestOf(b)));
  }
  // Without a seed there is no series to copy.
  const Pinned unseeded = pinnedOf(Command::air, "cv=2&vs.cv=-1");
  EXPECT_TRUE(comparison(unseeded.a, unseeded.b)["copy"].is_null());
}

TEST(ComparisonViews, TheViewSaysWhenAAndBAreTheSameSetup) {
  const struct {
    Command command;
    const char* query;
    bool same;
  } cases[] = {
      {Command::air, "cv=2&vs.cv=2", true},
      {Command::air, "cv=2&vs.cv=2&seed=4", true},
      {Command::air, "cv=2&vs.cv=-1", false},
      {Command::bomb, "runs=10&vs.runs=100", false},
      {Command::bomb, "fac=2,1,1,1,1,1,1,1,1,1&vs.fac=2,1,1,1,1,1,1,1,1,1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Pinned pinned = pinnedOf(c.command, c.query);
    const Json same = comparison(pinned.a, pinned.b)["view"]["same"];
    if (c.same) {
      EXPECT_EQ(same, kSameNote);
    } else {
      EXPECT_TRUE(same.is_null());
    }
  }
}

TEST(ComparisonViews, TheShareTitleNamesBothSetups) {
  const struct {
    Command command;
    const char* query;
    const char* title;
  } cases[] = {
      {Command::air, "cv=2&night=on&vs.cv=-1&vs.night=off",
       "Quellstone Simulator: air combat at CV -1, bomber vs. fighter (A) against air combat at CV "
       "+2, bomber vs. fighter, at night (B)"},
      // Where B's situation reads as A's, the settings it changes.
      {Command::air, "runs=100&bounce=off&vs.runs=1000&vs.bounce=on",
       "Quellstone Simulator: air combat at CV -1, bomber vs. fighter (A) against the same with "
       "runs=100 bounce=off (B)"},
      {Command::bomb, "sf=25,2,4,7,10,14,19,25,25,0&vs.sf=1,2,4,7,10,14,19,25,25,0",
       "Quellstone Simulator: strategic bombardment of 10 targets, SF 1,2,4,7,10,14,19,25,25,0 (A) "
       "against strategic bombardment of 10 targets, SF 25,2,4,7,10,14,19,25,25,0 (B)"},
      {Command::bomb, "vs.runs=10000",
       "Quellstone Simulator: strategic bombardment of 10 targets, SF 1,2,4,7,10,14,19,25,25,0 (A) "
       "against the same setup (B)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Pinned pinned = pinnedOf(c.command, c.query);
    EXPECT_EQ(comparisonTitle(pinned.a, pinned.b), c.title);
  }
}

// k's chance of at least k in a chart's panel, nil beyond its values.
double atLeastIn(const Json& panel, std::size_t k) {
  const Json& values = panel["values"];
  return k < values.size() ? values[k]["atLeast"].get<double>() : 0.0;
}

const Json* panelNamed(const Json& view, const std::string& key) {
  for (const Json& panel : view["panels"]) {
    if (panel["key"] == key) return &panel;
  }
  return nullptr;
}

// In a comparison each of B's values has A's chance beside it, as A's own
// chart has it, for k as far as either reaches; A's spread is in the table
// line by line beside B's, each as its own chart's table tells it.
TEST(ComparisonViews, TheDistributionHasAsChancesBesideBs) {
  const struct {
    const char* query;
  } cases[] = {
      {"sf=25,2,4,7,10,14,19,25,25,0&vs.sf=1,2,4,7,10,14,19,25,25,0"},
      // A reaches further than B, and shows a total that B does not.
      {"fac=0,0,0,0,0,0,0,0,0,0&repair-cost=off&vs.fac=5,5,5,5,5,5,5,5,5,5&vs.repair-cost=on"},
      // B shows a total that A does not.
      {"fac=3,3,3,3,3,3,3,3,3,3&vs.repair-cost=off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Pinned pinned = pinnedOf(Command::bomb, c.query);
    const Json compared = distributionView(pinned.b.bomb, &pinned.a.bomb);
    const Json a = distributionView(pinned.a.bomb);
    const Json b = distributionView(pinned.b.bomb);
    EXPECT_EQ(compared["bars"], Json::parse(R"([{"key": "setup", "label": "B, as set"},
                                                {"key": "pinned", "label": "A, pinned"}])"));
    EXPECT_FALSE(b.contains("bars"));
    ASSERT_EQ(compared["panels"].size(), b["panels"].size());
    for (std::size_t p = 0; p < b["panels"].size(); ++p) {
      const Json& panel = compared["panels"][p];
      const Json& own = b["panels"][p];
      SCOPED_TRACE(own["key"].get<std::string>());
      for (const char* key : {"key", "caption", "p10", "median", "p90"})
        EXPECT_EQ(panel[key], own[key]);
      const Json* ofA = panelNamed(a, own["key"]);
      const std::size_t reach =
          std::max(own["values"].size(), ofA ? (*ofA)["values"].size() : std::size_t{0});
      ASSERT_EQ(panel["values"].size(), reach);
      for (std::size_t k = 0; k < reach; ++k) {
        const Json& value = panel["values"][k];
        EXPECT_EQ(value["atLeast"], atLeastIn(own, k));
        if (k < own["values"].size()) {
          EXPECT_EQ(value["run"], own["values"][k]["run"]);
          EXPECT_TRUE(value["label"].get<std::string>().starts_with(
              own["values"][k]["label"].get<std::string>() + " (A "));
        }
        if (!ofA) {
          EXPECT_TRUE(value["pinned"].is_null());
          EXPECT_TRUE(value["label"].get<std::string>().ends_with(" (A -)"));
          continue;
        }
        EXPECT_EQ(value["pinned"], atLeastIn(*ofA, k));
      }
      EXPECT_FALSE(own["values"][0].contains("pinned"));
    }
    // The table: each measure of A, then of B, under a column per figure that either shows.
    const Json& table = compared["table"];
    const auto cellOf = [](const Json& ownTable, std::size_t line, const std::string& figure) {
      const Json& titles = ownTable["titles"];
      for (std::size_t column = 1; column < titles.size(); ++column) {
        if (titles[column] == figure) return ownTable["rows"][line][column].get<std::string>();
      }
      return std::string("-");
    };
    ASSERT_EQ(table["rows"].size(), 2 * b["table"]["rows"].size());
    for (std::size_t line = 0; line < b["table"]["rows"].size(); ++line) {
      const Json& rowA = table["rows"][2 * line];
      const Json& rowB = table["rows"][2 * line + 1];
      const std::string measure = b["table"]["rows"][line][0];
      EXPECT_EQ(rowA[0], measure + ", A");
      EXPECT_EQ(rowB[0], measure + ", B");
      for (std::size_t column = 1; column < table["titles"].size(); ++column) {
        const std::string figure = table["titles"][column];
        EXPECT_EQ(rowA[column], cellOf(a["table"], line, figure)) << figure;
        EXPECT_EQ(rowB[column], cellOf(b["table"], line, figure)) << figure;
      }
    }
  }
}

}  // namespace
}  // namespace quellstone::report
