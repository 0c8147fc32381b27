/*
 * Builds the odds card, a table of exact chances either for an air combat at each combat value of
 * a grid or for one bombardment roll in each column of strategic factors. For readers, cardTexts
 * turns a setup into ready strings, which printForPeople lays out as plain text and oddsCardView
 * passes to the page, so that both show the same words and cells. The JSON and CSV functions
 * bypass those strings and take the numbers from the same grids, oddsChartGrid and bombCardGrid.
 * Headers and rows are filled by separate loops throughout, and the columns fit only while both
 * loops keep the same order.
 */
#include "odds_card.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "air_odds_chart.h"
#include "air_outcomes.h"
#include "bomb_figures.h"
#include "figure_texts.h"
#include "flags.h"
#include "link.h"
#include "text_table.h"

namespace quellstone::report {
namespace {

constexpr std::string_view kCardTitle = "odds card";
// The two literals are joined by the preprocessor's neighbour, so QUELLSTONE_VERSION has to expand
// to a string literal.
constexpr std::string_view kVersionText = "Quellstone Simulator " QUELLSTONE_VERSION;
constexpr std::string_view kPrintWords = "Print an odds card";
constexpr std::string_view kCloseWords = "Close the card";
constexpr std::string_view kPrintHint = "The browser's own Print gives the same card, on one page.";
// Before the link at the foot of the card for people, who read it off the page.
constexpr std::string_view kLinkWords = "On the page: its address, then ";

// The air combat's
constexpr std::string_view kDestroyedTitle = "destroyed";
// Ends in a space because addAirTexts appends the range of combat values to it.
constexpr std::string_view kAirLead =
    "The exact chance in % of each outcome, at every combat value ";

// The bombardment's
constexpr std::string_view kColumnTitle = "SF";
constexpr std::string_view kColumnDescription = "Strategic factors: the table's column";
constexpr std::string_view kMeansGroup = "Mean per roll";
constexpr std::string_view kAtLeastGroup = "Chance in % of at least";
// Tells the reader the conditions under which bombCardGrid works out its rolls; a change to the
// target there needs a change here.
constexpr std::string_view kBombLead =
    "What one roll destroys at a target in each column of strategic factors, not intercepted and "
    "intercepted, with factories enough that none caps the roll and their destruction allowed";
constexpr std::string_view kMeanWords = " destroyed, the mean per roll";
constexpr std::string_view kBombKey =
    "Points, Factories: the mean destroyed per roll; ≥k pt, ≥k fac: the chance in % of at least k "
    "points, of at least k factories";

// A figure of which the card tells the mean per roll and the chance of at
// least 1, 2, ... up to the most that a roll destroys.
struct AtLeastFigure {
  // Its key names the figure in JSON and CSV and is also the plural in atLeastDescription, next to
  // the singular in "one".
  const BombFigure& figure;  // "points" makes "points_at_least"
  std::string_view unit;     // "pt" makes "≥1 pt"
  std::string_view one;
  int most;
  // Picks the distribution of this figure out of a grid row, so one loop over kAtLeastFigures can
  // fill the cells of every figure.
  FigureDistribution BombCardRow::*distribution;
};

// The order here is the order of the columns in the table and the CSV. Each entry must pair a
// figure with its own limit and its own member of BombCardRow, since nothing compares them.
constexpr std::array<AtLeastFigure, 2> kAtLeastFigures{{
    {kBombFigures[0], "pt", "point", kMostPointsPerRoll, &BombCardRow::points},
    {kBombFigures[1], "fac", "factory", kMostFactoriesPerRoll, &BombCardRow::factories},
}};

// ---- The card's words and texts, whichever front end tells it

struct CardColumn {
  std::string title;
  std::string description;
  Align align = Align::right;  // words to the left, figures to the right
};

// A heading over neighbouring columns. The spans of a card's groups add up to its number of
// columns; an empty title stands over columns that belong to no group.
struct CardGroup {
  std::string title;
  std::size_t span;
};

struct CardTexts {
  std::string heading;
  std::vector<std::pair<std::string, std::string>> settings;  // label and value
  std::string lead;
  std::vector<CardGroup> groups;  // over the columns, from the first
  std::vector<CardColumn> columns;
  // Each row holds one cell per column, in the order of the columns. This isn't checked, so a new
  // column needs its cell in the row loop of the same function.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> key;
  std::string link;
};

std::string chanceCell(double chance) { return boundedChanceText(chance, Telling::card); }

// The first two outcomes are the aircraft destroyed, its pilot killed and surviving.
double destroyedChance(const OddsChartPoint& point, std::size_t side) {
  // Adds the chances themselves, not the cells' texts: 0.12 and 0.2 give 0.32. It relies on the
  // order of kOutcomeRows, as destroyedMeaning does when it names outcomes 0 and 1 in the key.
  return point.chances[side][0] + point.chances[side][1];
}

std::string counterName(std::size_t side, std::size_t outcome) {
  // The side holds a pointer to the member of an outcome row that is its counter; the value found
  // there is the index into kTallyNames.
  return std::string(kTallyNames[kOutcomeRows[outcome].*kAirSides[side].counter]);
}

// "destroyed: AX2 + AX1"
std::string destroyedMeaning(std::size_t side) {
  return std::string(kDestroyedTitle) + ": " + counterName(side, 0) + " + " + counterName(side, 1);
}

void addAirTexts(const Setup& setup, CardTexts& texts) {
  // The same list, with the same second argument, feeds the CSV and the link, which keeps the
  // settings told in step with those that the link restores.
  for (const ValueFlag* flag : listedSettings(setup, true)) {
    texts.settings.emplace_back(flag->label, flag->show(setup));
  }
  texts.lead = std::string(kAirLead) + combatValueRange();
  texts.groups.push_back({"", 1});
  texts.columns.push_back(
      {std::string(kCvTitle), std::string(valueFlag(Command::air, kCvFlag)->label)});
  for (std::size_t side = 0; side < kAirSides.size(); ++side) {
    const std::string aircraft(kAirSides[side].names.aircraft);
    // One column more than there are outcomes, for the sum "destroyed" that closes each side's
    // block.
    texts.groups.push_back({aircraft, kOutcomeRows.size() + 1});
    for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
      texts.columns.push_back({counterName(side, o), aircraft + ": " + kOutcomeRows[o].label});
    }
    texts.columns.push_back(
        {std::string(kDestroyedTitle), aircraft + ": " + destroyedMeaning(side)});
    texts.key.push_back(outcomeKey(kAirSides[side]) + "; " + destroyedMeaning(side));
  }
  for (const OddsChartPoint& point : oddsChartGrid(setup.air)) {
    std::vector<std::string> row{signedText(point.combatValue)};
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      // Takes as many cells as the point has chances for the side, so that number must equal the
      // size of kOutcomeRows, from which the titles were made.
      for (const double chance : point.chances[side]) row.push_back(chanceCell(chance));
      row.push_back(chanceCell(destroyedChance(point, side)));
    }
    texts.rows.push_back(std::move(row));
  }
}

std::string atLeastTitle(const AtLeastFigure& figure, int k) {
  return "≥" + std::to_string(k) + " " + std::string(figure.unit);
}

// "At least 1 point", "At least 2 factories"
std::string atLeastDescription(const AtLeastFigure& figure, int k) {
  return "At least " + countText(k, figure.one, figure.figure.key);
}

void addBombTexts(CardTexts& texts) {
  texts.lead = kBombLead;
  texts.key.emplace_back(kBombKey);
  texts.columns = {{std::string(kColumnTitle), std::string(kColumnDescription), Align::left},
                   {std::string(kInterceptedTitle), std::string(kInterceptedTitle), Align::left}};
  for (const AtLeastFigure& figure : kAtLeastFigures) {
    texts.columns.push_back(
        {figure.figure.name, std::string(figure.figure.name).append(kMeanWords)});
  }
  for (const AtLeastFigure& figure : kAtLeastFigures) {
    for (int k = 1; k <= figure.most; ++k) {
      texts.columns.push_back({atLeastTitle(figure, k), atLeastDescription(figure, k)});
    }
  }
  // Has to come after all the columns are added, as the last span is what remains of their number.
  // With limits of 3 and 2, say, there are 2 + 2 + 5 = 9 columns and the span is 9 - 2 - 2 = 5.
  texts.groups = {{"", 2},
                  {std::string(kMeansGroup), kAtLeastFigures.size()},
                  {std::string(kAtLeastGroup), texts.columns.size() - 2 - kAtLeastFigures.size()}};
  for (const BombCardRow& row : bombCardGrid()) {
    std::vector<std::string> cells{bombingColumnName(row.column),
                                   std::string(kNoYes[row.intercepted ? 1 : 0])};
    // All the means come before all the chances, as in the header; one joined loop would put the
    // cells under the wrong titles.
    for (const AtLeastFigure& figure : kAtLeastFigures) {
      cells.push_back(tenthsText((row.*figure.distribution).odds().meanTenths));
    }
    for (const AtLeastFigure& figure : kAtLeastFigures) {
      for (int k = 1; k <= figure.most; ++k) {
        cells.push_back(chanceCell((row.*figure.distribution).atLeast(k)));
      }
    }
    texts.rows.push_back(std::move(cells));
  }
}

CardTexts cardTexts(const Setup& setup) {
  CardTexts texts;
  texts.heading = std::string(commandTitle(setup.command)) + ": " + std::string(kCardTitle);
  // The card knows two commands. What is not air is told as a bombardment here and in printCsv,
  // while cardJson tests for bomb instead, so a further command needs a branch in each of them.
  if (setup.command == Command::air) {
    addAirTexts(setup, texts);
  } else {
    addBombTexts(texts);
  }
  texts.link = cardLink(setup);
  return texts;
}

// ---- JSON

Json airRowsJson(const Setup& setup) {
  Json rows = Json::array();
  for (const OddsChartPoint& point : oddsChartGrid(setup.air)) {
    Json exact = Json::object();
    Json destroyed = Json::object();
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) {
        // Both sides share this one object, so their counter names must differ, or the second side
        // would overwrite the first.
        exact[counterName(side, o)] = point.chances[side][o];
      }
      destroyed[kAirSides[side].key] = destroyedChance(point, side);
    }
    rows.push_back({{"cv", point.combatValue}, {"exact", exact}, {"destroyed", destroyed}});
  }
  return rows;
}

// The chance of at least k stands at index k - 1: the array starts with at least 1, since at least
// 0 is certain.
Json atLeastJson(const BombCardRow& row, const AtLeastFigure& figure) {
  Json chances = Json::array();
  for (int k = 1; k <= figure.most; ++k) chances.push_back((row.*figure.distribution).atLeast(k));
  return chances;
}

Json bombRowsJson() {
  Json rows = Json::array();
  for (const BombCardRow& row : bombCardGrid()) {
    Json json{{"column", bombingColumnName(row.column)}, {"intercepted", row.intercepted}};
    for (const AtLeastFigure& figure : kAtLeastFigures) {
      json[figure.figure.key] = (row.*figure.distribution).mean();
    }
    for (const AtLeastFigure& figure : kAtLeastFigures) {
      json[std::string(figure.figure.key) + "_at_least"] = atLeastJson(row, figure);
    }
    rows.push_back(json);
  }
  return rows;
}

Json cardJson(const Setup& setup) {
  if (setup.command == Command::bomb) return {{"card", {{"rows", bombRowsJson()}}}};
  return {{"card", {{"settings", settingsJson(setup, true)}, {"rows", airRowsJson(setup)}}}};
}

// ---- CSV

void printAirCsv(TextOut& out, const Setup& setup) {
  const std::vector<const ValueFlag*> settings = listedSettings(setup, true);
  std::vector<std::string> header{"cv"};
  for (const ValueFlag* flag : settings) header.push_back(settingKey(*flag));
  for (std::size_t side = 0; side < kAirSides.size(); ++side) {
    for (std::size_t o = 0; o < kOutcomeRows.size(); ++o) header.push_back(counterName(side, o));
  }
  // Unlike the table for people, the CSV puts the sums of both sides last, after the outcomes of
  // both; the loops over each line below follow the same order.
  for (const AirSide& side : kAirSides) {
    header.push_back(std::string(kDestroyedTitle) + "_" + std::string(side.key));
  }
  printCells(out, header, ',');
  for (const OddsChartPoint& point : oddsChartGrid(setup.air)) {
    std::vector<std::string> line{std::to_string(point.combatValue)};
    // The settings are repeated on every line, so a line can be read without the rest of the file.
    for (const ValueFlag* flag : settings) line.push_back(flag->show(setup));
    for (const auto& chances : point.chances) {
      for (const double chance : chances) line.push_back(shortestText(chance));
    }
    for (std::size_t side = 0; side < kAirSides.size(); ++side) {
      line.push_back(shortestText(destroyedChance(point, side)));
    }
    printCells(out, line, ',');
  }
}

void printBombCsv(TextOut& out) {
  std::vector<std::string> header{"column", "intercepted"};
  for (const AtLeastFigure& figure : kAtLeastFigures) header.emplace_back(figure.figure.key);
  for (const AtLeastFigure& figure : kAtLeastFigures) {
    for (int k = 1; k <= figure.most; ++k) {
      header.push_back(std::string(figure.figure.key) + "_at_least_" + std::to_string(k));
    }
  }
  printCells(out, header, ',');
  for (const BombCardRow& row : bombCardGrid()) {
    // Gives the interception as 0 or 1, where the table for people has words from kNoYes.
    std::vector<std::string> line{bombingColumnName(row.column), std::to_string(row.intercepted)};
    for (const AtLeastFigure& figure : kAtLeastFigures) {
      line.push_back(shortestText((row.*figure.distribution).mean()));
    }
    for (const AtLeastFigure& figure : kAtLeastFigures) {
      for (int k = 1; k <= figure.most; ++k) {
        line.push_back(shortestText((row.*figure.distribution).atLeast(k)));
      }
    }
    printCells(out, line, ',');
  }
}

// ---- For people

void printForPeople(TextOut& out, const CardTexts& texts) {
  out << texts.heading << '\n';
  // Stays without rows for the bombardment, as addBombTexts adds no settings.
  TextTable settings({Align::left, Align::left});
  for (const auto& [label, value] : texts.settings) settings.addRow({"  " + label, value});
  settings.print(out);
  out << '\n' << texts.lead << '\n';
  std::vector<Align> alignment;
  std::vector<std::string> header;
  // Only titles and alignment are used here. The groups and the columns' descriptions go to the
  // page alone, so in plain text the key lines below the table must explain the short titles.
  for (const CardColumn& column : texts.columns) {
    alignment.push_back(column.align);
    header.push_back(column.title);
  }
  TextTable table(alignment);
  table.addRow(header);
  for (const std::vector<std::string>& row : texts.rows) table.addRow(row);
  table.print(out);
  for (const std::string& line : texts.key) out << line << '\n';
  out << '\n' << kVersionText << '\n' << kLinkWords << texts.link << '\n';
}

class OddsCardAnswer : public Answer {
 public:
  explicit OddsCardAnswer(const Setup& setup) : m_setup(setup) {}

  void printForPeople(TextOut& out) const override {
    // The qualifier is needed: within the class the bare name finds the member, which takes one
    // argument, and the call would not compile.
    report::printForPeople(out, cardTexts(m_setup));
  }
  Json json() const override { return cardJson(m_setup); }
  void printCsv(TextOut& out) const override {
    if (m_setup.command == Command::air) {
      printAirCsv(out, m_setup);
    } else {
      printBombCsv(out);
    }
  }

 private:
  // Held by value, so the answer does not depend on the caller's object still being there when it
  // is printed.
  Setup m_setup;
};

}  // namespace

// Gives two rows per column, not intercepted first, so a row's index is 2 * column + intercepted:
// column 1 intercepted is row 3.
std::vector<BombCardRow> bombCardGrid() {
  std::vector<BombCardRow> rows;
  for (int column = 0; column < kBombingColumns; ++column) {
    for (const std::int32_t intercepted : {0, 1}) {
      // A column is represented by the single SF value that bombingColumnStart gives for it.
      // kCardFactories must be at least the most factories a roll destroys, or the cap would lower
      // the chances that the card tells as uncapped.
      const BombardmentTarget target{
          .SF = bombingColumnStart(column), .Intercepted = intercepted, .Fac = kCardFactories};
      const RunDistribution roll = RunDistribution::ofRow(target, true);
      rows.push_back({column, intercepted, roll.points(), roll.factories()});
    }
  }
  return rows;
}

std::unique_ptr<Answer> oddsCardAnswer(const Setup& setup) {
  return std::make_unique<OddsCardAnswer>(setup);
}

Json oddsCardView(const Setup& setup) {
  const CardTexts texts = cardTexts(setup);
  // Made an array at once, so the bombardment card, which has no settings, still hands the page an
  // empty list.
  Json settings = Json::array();
  for (const auto& [label, value] : texts.settings) {
    settings.push_back({{"label", label}, {"value", value}});
  }
  Json groups = Json::array();
  for (const CardGroup& group : texts.groups) {
    groups.push_back({{"title", group.title}, {"span", group.span}});
  }
  Json columns = Json::array();
  for (const CardColumn& column : texts.columns) {
    columns.push_back({{"title", column.title},
                       {"description", column.description},
                       {"align", column.align == Align::left ? "left" : "right"}});
  }
  return {{"heading", texts.heading},
          {"settings", settings},
          {"lead", texts.lead},
          {"groups", groups},
          {"columns", columns},
          {"rows", texts.rows},
          {"key", texts.key},
          {"foot", {{"version", kVersionText}, {"link", texts.link}}},
          {"words", {{"print", kPrintWords}, {"close", kCloseWords}, {"hint", kPrintHint}}},
          {"json", cardJson(setup)}};
}

// Each setting brings its own trailing "&", so the card parameter can follow directly; for a
// bombardment it comes straight after the "?".
std::string cardLink(const Setup& setup) {
  std::string link = "#" + std::string(commandName(setup.command)) + "?";
  if (setup.command == Command::air) {
    for (const ValueFlag* flag : listedSettings(setup, true)) {
      link.append(parameterName(*flag)).append("=").append(flag->show(setup)).append("&");
    }
  }
  return link.append(kCardParameter).append("=").append(kOffOn[1]);
}

}  // namespace quellstone::report
