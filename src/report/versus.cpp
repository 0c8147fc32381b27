/*
 * Answers two setups one by one and sets the results side by side. compared() strips the request
 * down to one side at a time, played() answers each with the same seed, and a VersusAnswer keeps
 * the two results. Its sides() lends them as a Sides, from which the table and JSON builders work,
 * so people's text, page view and copied text share the same tables. The kind of combat is read
 * from A alone, so A and B must hold the same command.
 */
#include "versus.h"

#include <string>
#include <vector>

#include "air_outcomes.h"
#include "answer_alone.h"
#include "bomb_figures.h"
#include "bomb_spread.h"
#include "exact_figures.h"
#include "figure_texts.h"
#include "flags.h"
#include "link.h"
#include "run_shown.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kSettingTitle = "Setting";
constexpr std::string_view kRunsLabel = "Runs";
constexpr std::string_view kSampledHint =
    "A is the setup pinned, B the settings as they are now; each played its own series from the "
    "same seed.";
constexpr std::string_view kExactHint =
    "A is the setup pinned, B the settings as they are now: their exact odds. Run a test, and each "
    "plays its own series from the same seed.";

// A table of the comparison, as people and the page read it alike.
struct Table {
  // Empty for the settings table; the printers then leave out the caption's line.
  std::string caption;
  // At least one title: printTable sizes its columns by this list and writes to the first of them.
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
};

constexpr std::string_view kSameSetupNote =
    "A and B are the same setup: every figure of B equals A's.";
constexpr std::string_view kRunOfBTitle = "A run of B's series, die by die";

// One side of a comparison: its answer as quellstone-sim gives it alone, the
// series' result that it tells where one was played, and its exact figures,
// the series' own where it carries them.
struct PlayedSetup {
  Setup setup;  // with the seed of its series, where one was played
  std::unique_ptr<Answer> answer;
  std::optional<AirSeriesResult> air;
  std::optional<BombSeriesResult> bomb;
  ExactFigures exact;
  std::optional<RunStart> run;  // the run shown, where asked for and one was so

  // Either result counts, whichever combat was played. sides() asks this of both setups before it
  // offers sampled figures.
  bool isPlayed() const { return air || bomb; }
};

// Takes the exact figures that the series' result already carries, and works them out from the
// setup alone where there is none. An air result may lack them, hence its second test; a
// bombardment result is passed on as it is.
ExactFigures figuresOf(const Setup& setup, const AnsweredAlone& answered) {
  if (answered.air && answered.air->exact) return exactFigures(setup, *answered.air->exact);
  if (answered.bomb) return exactFigures(setup, answered.bomb->exact);
  return exactFigures(setup);
}

// The request for one side alone: its setup, and the run shown for B alone.
Request sideRequest(const Request& request, const Setup& setup, bool showsRun) {
  // A copy, so the flags that A and B share, such as whether a series is played, stay alike for
  // both.
  Request side = request;
  side.setup = setup;
  // With setup B gone, the side is answered as a single setup and not as a comparison again.
  side.versus.reset();
  if (!showsRun) side.show.reset();
  return side;
}

PlayedSetup played(Request request, std::uint32_t seed) {
  // The seed must be in the setup before it is answered and kept: the heading and the command line
  // of the copied text read it from there later. Without a series the setup's own seed stays as it
  // was.
  if (request.playSeries) request.setup.seed = seed;
  AnsweredAlone answered = answerAlone(request, seed);
  // Worked out before the return below, which moves the air and bombardment results that figuresOf
  // reads.
  ExactFigures figures = figuresOf(request.setup, answered);
  return {request.setup,           std::move(answered.answer),
          std::move(answered.air), std::move(answered.bomb),
          std::move(figures),      answered.run};
}

// Each side's series where both were played; the exact figures always.
struct Sides {
  // These members borrow from the VersusAnswer that made them, so a Sides must not outlive it.
  const Setup& a;
  const Setup& b;
  // Null together with playedB unless both sides were played; test sampled() before following
  // either.
  const PlayedSetup* playedA;
  const PlayedSetup* playedB;
  const ExactFigures& exactA;
  const ExactFigures& exactB;

  bool sampled() const { return playedA && playedB; }
};

// The order here must match the order in which airTables and bombTables push their cells. With a
// series there are six columns: first, A, exact A, B, exact B, B - A. Without one there are four,
// as "A" and "B" drop out.
std::vector<std::string> figureTitles(std::string first, bool sampled) {
  std::vector<std::string> titles{std::move(first)};
  if (sampled) titles.emplace_back("A");
  titles.emplace_back("exact A");
  if (sampled) titles.emplace_back("B");
  titles.insert(titles.end(), {"exact B", "B - A"});
  return titles;
}

Table settingsTable(const Sides& sides) {
  Table table{"", {std::string(kSettingTitle), "A", "B"}, {}};
  table.rows.push_back(
      {std::string(kRunsLabel), std::to_string(runsOf(sides.a)), std::to_string(runsOf(sides.b))});
  if (sides.a.command == Command::bomb) {
    for (const RowColumn& column : kTargetRowColumns) {
      // Followed without a test, so each column's flag must name a value flag of the bombardment.
      const ValueFlag& flag = *valueFlag(Command::bomb, column.flag);
      table.rows.push_back({std::string(column.title), flag.show(sides.a), flag.show(sides.b)});
    }
  }
  // A's list gives the rows for both columns; B's values are read through the same flags.
  for (const ValueFlag* flag : listedSettings(sides.a)) {
    table.rows.push_back({std::string(flag->label), flag->show(sides.a), flag->show(sides.b)});
  }
  return table;
}

// ---- The air combat

// Each side's counters, then its aircraft destroyed either way.
std::vector<Table> airTables(const Sides& sides) {
  std::vector<Table> tables;
  for (const AirSide& side : kAirSides) {
    Table table{std::string(side.names.aircraft), figureTitles("Result", sides.sampled()), {}};
    for (const AirFigure& figure : airFigures(side)) {
      std::vector<std::string> row{std::string(figure.label)};
      // Called under sampled() alone, as it follows the side's air result without a test. Each
      // share is taken of that side's own number of runs, which may differ between A and B.
      const auto sampled = [&](const PlayedSetup& played) {
        return sampledShareText(figure.count(played.air->tallies), played.setup.air.runs,
                                Telling::table);
      };
      if (sides.sampled()) row.push_back(sampled(*sides.playedA));
      row.push_back(chanceText(sides.exactA.chance(figure), Telling::table));
      if (sides.sampled()) row.push_back(sampled(*sides.playedB));
      // The change comes from the exact chances even where a series was played, so chance in the
      // sampling does not enter it.
      row.insert(row.end(),
                 {chanceText(sides.exactB.chance(figure), Telling::table),
                  chanceChangeText(chanceDifference(sides.exactA, sides.exactB, figure))});
      table.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Json airDifference(const Sides& sides) {
  Json difference = Json::object();
  for (const AirFigure& figure : airFigures()) {
    // The figures of both sides go into one flat object, so their names must differ or a later one
    // would replace an earlier.
    difference[figure.name] = chanceDifference(sides.exactA, sides.exactB, figure);
  }
  return difference;
}

// ---- The bombardment

// A line's slot: rows 1 .. 10, then the totals in slot 0.
std::size_t slotOf(std::size_t line) { return line < kTargetRows ? line + 1 : kTotalSlot; }

// A mean and a change of one as the tables tell them, or "-" for a figure left out.
std::string meanCell(const std::optional<std::int64_t>& tenths) {
  return tenths ? tenthsText(*tenths) : std::string(kNoFigure);
}

std::string changeCell(const std::optional<std::int64_t>& tenths) {
  return tenths ? meanChangeText(*tenths) : std::string(kNoFigure);
}

std::vector<Table> bombTables(const Sides& sides) {
  std::vector<Table> tables;
  for (const BombFigure& figure : kBombFigures) {
    Table table{std::string(figure.name) + ", mean per run",
                figureTitles(std::string(kRowTitle), sides.sampled()),
                {}};
    for (std::size_t line = 0; line <= kTargetRows; ++line) {
      const std::size_t slot = slotOf(line);
      std::vector<std::string> row{slot == kTotalSlot ? std::string(kTotalsTitle)
                                                      : std::to_string(slot)};
      const auto sampled = [&](const PlayedSetup& played) {
        // The series' own text for this slot, picked by the figure's member pointer, so the cell
        // reads as the series tells it.
        return played.bomb->texts[slot].*figure.text;
      };
      if (sides.sampled()) row.push_back(sampled(*sides.playedA));
      row.push_back(meanCell(sides.exactA.meanTenths(slot, figure)));
      if (sides.sampled()) row.push_back(sampled(*sides.playedB));
      row.push_back(meanCell(sides.exactB.meanTenths(slot, figure)));
      row.push_back(changeCell(meanDifference(sides.exactA, sides.exactB, slot, figure)));
      table.rows.push_back(std::move(row));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

Json bombDifference(const Sides& sides) {
  const auto lineJson = [&](std::size_t slot) {
    Json line = Json::object();
    for (const BombFigure& figure : kBombFigures) {
      const auto tenths = meanDifference(sides.exactA, sides.exactB, slot, figure);
      // Tenths become a plain number: 25 gives 2.5 and -15 gives -1.5. A figure left out on either
      // side gives null, not zero.
      line[figure.key] = tenths ? Json(static_cast<double>(*tenths) / 10.0) : Json(nullptr);
    }
    return line;
  };
  Json rows = Json::array();
  // Starts at 1 because slot 0 holds the totals, which go under their own key. Row 1 is therefore
  // at index 0 of the array.
  for (std::size_t row = 1; row <= kTargetRows; ++row) rows.push_back(lineJson(row));
  return {{"rows", rows}, {"total", lineJson(kTotalSlot)}};
}

// ---- Either

std::string headingOf(const Sides& sides) {
  std::string heading = std::string(commandTitle(sides.a.command)) + ", A against B";
  // A's seed speaks for both sides, since played() wrote the same one into each.
  if (sides.sampled()) heading += ", seed " + std::to_string(sides.a.seed.value_or(0));
  return heading;
}

std::vector<Table> figureTables(const Sides& sides) {
  return sides.a.command == Command::air ? airTables(sides) : bombTables(sides);
}

void printTable(TextOut& out, const Table& table) {
  if (!table.caption.empty()) out << table.caption << '\n';
  // Numbers line up on the right; the first column, which holds the labels, is then set to the
  // left.
  std::vector<Align> alignment(table.titles.size(), Align::right);
  alignment.front() = Align::left;
  TextTable text(alignment);
  text.addRow(table.titles);
  for (const auto& row : table.rows) text.addRow(row);
  text.print(out);
}

Json tableJson(const Table& table) {
  return {{"caption", table.caption}, {"titles", table.titles}, {"rows", table.rows}};
}

// B - A of the exact figures, as the series' "exact" object holds them.
Json exactDifference(const Sides& sides) {
  return sides.a.command == Command::air ? airDifference(sides) : bombDifference(sides);
}

bool sameSetup(const Sides& sides) { return sameSettings(sides.a, sides.b); }

Json viewOf(const Sides& sides) {
  Json tables = Json::array();
  for (const Table& table : figureTables(sides)) tables.push_back(tableJson(table));
  const Table settings = settingsTable(sides);
  Json changed = Json::array();
  // Compares the texts of A and B as shown, one entry per row in the rows' order: "Runs", "100",
  // "200" gives true. Two values that show alike count as unchanged.
  for (const auto& row : settings.rows) changed.push_back(row[1] != row[2]);
  Json settingsJson = tableJson(settings);
  settingsJson["changed"] = changed;
  return {{"heading", headingOf(sides)},
          {"hint", sides.sampled() ? kSampledHint : kExactHint},
          {"same", sameSetup(sides) ? Json(kSameSetupNote) : Json(nullptr)},
          {"settings", settingsJson},
          {"tables", tables}};
}

void printCopyTable(TextOut& out, const Table& table) {
  if (!table.caption.empty()) out << table.caption << '\n';
  printCells(out, table.titles, '\t');
  for (const auto& row : table.rows) printCells(out, row, '\t');
}

// Owns both sides' results and builds every form of the answer from them when asked. Tables are
// made anew at each call, so nothing has to be kept in step.
class VersusAnswer : public Answer {
 public:
  VersusAnswer(PlayedSetup a, PlayedSetup b, std::optional<RunChoice> show,
               std::unique_ptr<SetupSection> spread)
      : m_a(std::move(a)), m_b(std::move(b)), m_show(show), m_spread(std::move(spread)) {}

  void printForPeople(TextOut& out) const override {
    // The local hides the method of the same name already in its own initialiser, hence this->.
    const Sides sides = this->sides();
    out << headingOf(sides) << '\n';
    if (sameSetup(sides)) out << kSameSetupNote << '\n';
    printTable(out, settingsTable(sides));
    for (const Table& table : figureTables(sides)) {
      out << '\n';
      printTable(out, table);
    }
    if (m_spread) {
      out << '\n';
      m_spread->printForPeople(out);
    }
    // A run can be shown where B has a series to take it from; without one the request for it is
    // passed over.
    if (m_show && m_b.isPlayed()) {
      out << '\n' << kRunOfBTitle << '\n';
      runAttachment(m_b.setup, *m_show, m_b.run)->printForPeople(out);
    }
  }

  Json json() const override {
    Json difference{{"exact", exactDifference(sides())}};
    // The section names its own key, so it sits beside "exact" and must not share that name.
    if (m_spread) difference[m_spread->key()] = m_spread->json();
    return {{"a", m_a.answer->json()},
            {"b", m_b.answer->json()},
            {"difference", difference},
            {"same_setup", sameSetup(sides())}};
  }

  // A's lines, then B's under the same header: each line names its own
  // settings. Without a series, the one table asked for about the setups.
  void printCsv(TextOut& out) const override {
    if (m_spread && !sides().sampled()) return m_spread->printCsv(out);
    m_a.answer->printCsv(out);
    // B is printed aside first, so that its header can be cut off before it joins A's lines.
    TextOut b;
    m_b.answer->printCsv(b);
    // Keeps what follows the first line break: in "x,y\n1,2\n" the break is at 3, so the text from
    // 4 on, "1,2\n", is left. With no break at all, npos + 1 wraps to 0 and the whole text stays.
    // The header must be a single line.
    out << std::string_view(b.str()).substr(b.str().find('\n') + 1);
  }

  // As the windows' "Copy results" gives a series, tab-separated: the
  // comparison's tables, then the command that plays both series again.
  std::string copyText() const {
    const Sides sides = this->sides();
    TextOut out;
    out << "Quellstone Simulator: " << headingOf(sides) << '\n';
    if (sameSetup(sides)) out << kSameSetupNote << '\n';
    printCopyTable(out, settingsTable(sides));
    for (const Table& table : figureTables(sides)) {
      out << '\n';
      printCopyTable(out, table);
    }
    // Built from the setups as played, which carry the seed, so the command names the series that
    // gave these figures.
    Request request = requestOf(m_a.setup);
    request.versus = m_b.setup;
    out << '\n' << commandLineText(request) << '\n';
    return out.str();
  }

  Sides sides() const {
    // One side played alone does not count: the tables need a sampled column for both or for
    // neither.
    const bool sampled = m_a.isPlayed() && m_b.isPlayed();
    return {m_a.setup, m_b.setup, sampled ? &m_a : nullptr, sampled ? &m_b : nullptr,
            m_a.exact, m_b.exact};
  }

 private:
  PlayedSetup m_a;
  PlayedSetup m_b;
  std::optional<RunChoice> m_show;
  std::unique_ptr<SetupSection> m_spread;  // the distributions side by side, where asked
};

// Needs request.versus to be set, as it is followed without a test. Returns the class itself, not
// the Answer base, because comparison() also calls its sides() and copyText().
std::unique_ptr<VersusAnswer> compared(const Request& request, std::uint32_t seed) {
  std::unique_ptr<SetupSection> spread;
  if (request.distribution) spread = spreadComparison(request.setup.bomb, request.versus->bomb);
  // A is asked without the run shown and B with it; both get the same seed.
  return std::make_unique<VersusAnswer>(played(sideRequest(request, request.setup, false), seed),
                                        played(sideRequest(request, *request.versus, true), seed),
                                        request.show, std::move(spread));
}

}  // namespace

std::unique_ptr<Answer> versusAnswer(const Request& request, std::uint32_t seed) {
  return compared(request, seed);
}

Json comparison(const Setup& a, const Setup& b) {
  Request request = requestOf(a);
  request.exact = true;
  request.versus = b;
  // A's seed alone decides whether a series is played. Where it is, played() puts that seed into B
  // as well, over any that B held.
  request.playSeries = a.seed.has_value();
  const std::unique_ptr<VersusAnswer> answer = compared(request, a.seed.value_or(0));
  // The view can still be drawn here: with no series, sides() offers no sampled columns and the
  // exact figures fill the tables.
  if (!request.playSeries) {
    return {{"json", nullptr}, {"view", viewOf(answer->sides())}, {"copy", nullptr}};
  }
  return {
      {"json", answer->json()}, {"view", viewOf(answer->sides())}, {"copy", answer->copyText()}};
}

// The runs flag loses its first two characters, the dashes seen in flags such as "--bounce", which
// leaves the name that a link uses.
Json comparingWords() {
  return {
      {"pin", "Pin as A"},
      {"unpin", "Unpin"},
      {"pinHint", "Keeps these settings as A, to compare them with the settings as changed next."},
      {"pinnedHint", "Pinned as A: the settings as changed from here on are B."},
      {"ofB", "B, the settings as they are now"},
      // How many runs to play is a choice about the comparison, not about either setup.
      {"bothSetups", Json::array({kRunsFlag.substr(2)})}};
}

}  // namespace quellstone::report
